object frmCodeTree: TfrmCodeTree
  Width = 446
  Height = 385
  BorderStyle = bsDialog
  Caption = '代码选择'
  Position = poScreenCenter
  object lvCodes: TListView
    Left = 8
    Top = 8
    Width = 424
    Height = 272
    ViewStyle = vsReport
    RowSelect = True
    ReadOnly = True
    Columns = <
      item
        Caption = '代码'
        Width = 160
      end
      item
        Caption = '名称'
        Width = 240
      end>
    OnSelectItem = lvCodesSelectItem
  end
  object lblCode: TLabel
    Left = 8
    Top = 292
    Width = 22
    Caption = '代码'
  end
  object edCode: TEdit
    Left = 56
    Top = 288
    Width = 376
  end
  object btnOk: TButton
    Left = 276
    Top = 324
    Caption = '确定'
    Default = True
    OnClick = btnOkClick
  end
  object btnCancel: TButton
    Left = 357
    Top = 324
    Caption = '取消'
    Cancel = True
    ModalResult = 2
  end
end
