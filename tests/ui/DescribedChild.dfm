inherited frmDescribedChild: TfrmDescribedChild
  Caption = 'Child'
  inherited pnlButtons: TPanel
    object chkAll: TCheckBox
      Left = 8
      Top = 12
      Caption = '全部'
      OnClick = chkAllClick
    end
    inherited lvRows: TListView
      Left = 110
      Top = 2
      Width = 200
      Height = 37
    end
  end
  inherited edName: TEdit
    MaxLength = 30
  end
end
