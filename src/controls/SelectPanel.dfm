object TSelectPanel
  object chkChoice: TBitCheckBox
    OnClick = chkChoiceClick
    OnKeyDown = PartKeyDown
    OnKeyPress = PartKeyPress
    OnKeyUp = PartKeyUp
  end
  object pnlRange: TPanel
    BevelOuter = bvNone
    ParentColor = True
    object lblFrom: TLabel
      FocusControl = edFrom
    end
    object edFrom: TMaskEdit
      OnKeyDown = PartKeyDown
      OnKeyPress = PartKeyPress
      OnKeyUp = PartKeyUp
    end
    object btnFrom: TF2Button
      AutoAlign = False
      OnClick = btnFromClick
    end
    object lblTo: TLabel
      FocusControl = edTo
    end
    object edTo: TMaskEdit
      OnKeyDown = PartKeyDown
      OnKeyPress = PartKeyPress
      OnKeyUp = PartKeyUp
    end
    object btnTo: TF2Button
      AutoAlign = False
      OnClick = btnToClick
    end
  end
  object pnlList: TPanel
    BevelOuter = bvNone
    ParentColor = True
    object lvList: TListView
      ViewStyle = vsReport
      MultiSelect = True
      RowSelect = True
      ReadOnly = True
      ShowColumnHeaders = False
      Columns = <
        item
          Caption = 'Data'
        end>
      OnSelectItem = lvListSelectItem
      OnChange = lvListChange
      OnChanging = lvListChanging
      OnColumnClick = lvListColumnClick
      OnKeyDown = PartKeyDown
      OnKeyPress = PartKeyPress
      OnKeyUp = PartKeyUp
    end
    object btnList: TF2Button
      AutoAlign = False
      OnClick = btnListClick
    end
    object btnDelete: TGSpeedButton
      Flat = True
      GlyphIndex = 4
      OnClick = btnDeleteClick
    end
    object btnClear: TGSpeedButton
      Flat = True
      GlyphIndex = 6
      OnClick = btnClearClick
    end
  end
end
