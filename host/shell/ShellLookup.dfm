object frmShellLookup: TfrmShellLookup
  Width = 486
  Height = 345
  BorderStyle = bsDialog
  Position = poScreenCenter
  object lvRows: TListView
    Left = 8
    Top = 8
    Width = 464
    Height = 264
    ViewStyle = vsReport
    RowSelect = True
    ReadOnly = True
  end
  object btnOk: TButton
    Left = 316
    Top = 284
    Default = True
    OnClick = btnOkClick
  end
  object btnCancel: TButton
    Left = 397
    Top = 284
    Cancel = True
    ModalResult = 2
  end
end
