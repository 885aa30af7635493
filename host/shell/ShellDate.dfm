object frmShellDate: TfrmShellDate
  Width = 246
  Height = 105
  BorderStyle = bsDialog
  Position = poScreenCenter
  object lblDate: TLabel
    Left = 8
    Top = 12
    Width = 60
    Height = 16
  end
  object edDate: TEdit
    Left = 80
    Top = 8
    Width = 150
  end
  object btnOk: TButton
    Left = 74
    Top = 48
    Default = True
    OnClick = btnOkClick
  end
  object btnCancel: TButton
    Left = 156
    Top = 48
    Cancel = True
    ModalResult = 2
  end
end
