object frmShellPhrase: TfrmShellPhrase
  Width = 366
  Height = 305
  BorderStyle = bsDialog
  Position = poScreenCenter
  object lvPhrases: TListView
    Left = 8
    Top = 8
    Width = 344
    Height = 200
    ViewStyle = vsReport
    RowSelect = True
    ReadOnly = True
    Columns = <
      item
      end>
    OnSelectItem = lvPhrasesSelectItem
  end
  object edPhrase: TEdit
    Left = 8
    Top = 216
    Width = 344
  end
  object btnOk: TButton
    Left = 196
    Top = 248
    Default = True
    ModalResult = 1
  end
  object btnCancel: TButton
    Left = 277
    Top = 248
    Cancel = True
    ModalResult = 2
  end
end
