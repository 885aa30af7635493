object TDescribedBox
  BevelOuter = bvNone
  object lblTitle: TLabel
    Caption = 'Title'
  end
  object edValue: TEdit
    Left = 60
  end
end
