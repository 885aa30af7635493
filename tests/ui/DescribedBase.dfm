object frmDescribed: TfrmDescribedBase
  Width = 420
  Height = 260
  Caption = '损益结转 '#8211' '#$5B50''''
  BorderIcons = [biSystemMenu, biMaximize]
  Position = poScreenCenter
  KeyPreview = True
  Font.Height = -13
  Font.Name = '宋体'
  Font.Style = [fsBold]
  object pnlButtons: TPanel
    Top = 192
    Width = 412
    Align = alBottom
    BevelOuter = bvNone
    object btnOk: TButton
      Left = 320
      Top = 8
      Caption = '确定'
      Default = True
      OnClick = btnOkClick
    end
  end
  object lblName: TLabel
    Left = 8
    Top = 12
    Width = 47
    Height = 13
    Caption = '名称(&N)'
    FocusControl = edName
  end
  object edName: TEdit
    Left = 72
    Top = 8
    Width = 150
    Color = $00AFFFFF
    MaxLength = 20
    OnChange = edNameChange
  end
  object lvRows: TListView
    Left = 8
    Top = 40
    Width = 300
    Height = 120
    Columns = <
      item
        Caption = '代码'
        Width = 80
      end
      item
        Caption = '名称'
        Width = -2
      end>
    PopupMenu = pmRows
    ViewStyle = vsReport
  end
  object pmRows: TPopupMenu
    object miClear: TMenuItem
      Caption = '清除(&C)'
      OnClick = miClearClick
    end
  end
end
