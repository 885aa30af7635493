inherited frmKMDialog: TfrmKMDialog
  Height = 347
  BorderStyle = bsDialog
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
end
