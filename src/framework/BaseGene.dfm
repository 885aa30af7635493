inherited frmBaseGene: TfrmBaseGene
  Width = 509
  Height = 355
  BorderIcons = [biMaximize]
  OnClose = FormClose
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
  OnResize = FormResize
  object ImageList1: TImageList
    Width = 18
    Height = 18
  end
  object ImageList2: TImageList
    Width = 24
    Height = 24
  end
  object Panel1: TPanel
    Top = 285
    Width = 501
    Align = alBottom
    Height = 43
    object btnOk: TButton
      Left = 330
      Top = 9
      Caption = '确定'
      OnClick = btnOkClick
    end
    object btnCancel: TButton
      Left = 415
      Top = 9
      Caption = '取消'
      Cancel = True
      ModalResult = 2
      OnClick = btnCancelClick
    end
  end
  object muOperation: TPopupMenu
    object N2: TMenuItem
      Caption = '开启(&O)'
      OnClick = btnOpenClick
    end
    object N3: TMenuItem
      Caption = '删除(&D)'
      OnClick = btnDeleteClick
    end
  end
  object mnList: TPopupMenu
    object N7: TMenuItem
      Caption = '大型图标(&G)'
      RadioItem = True
      GroupIndex = 1
      Checked = True
      OnClick = ViewIconExecute
    end
    object N8: TMenuItem
      Caption = '小型图标(&M)'
      RadioItem = True
      GroupIndex = 1
      OnClick = ViewSmallIconExecute
    end
    object N9: TMenuItem
      Caption = '清单(&L)'
      RadioItem = True
      GroupIndex = 1
      OnClick = ViewListExecute
    end
    object N10: TMenuItem
      Caption = '详细信息(&D)'
      RadioItem = True
      GroupIndex = 1
      OnClick = ViewReportExecute
    end
  end
  object pnlCondition: TPanel
    Align = alLeft
    Width = 151
    Height = 285
    object lblCondition: TLabel
      Left = 1
      Top = 41
      Width = 149
      Height = 13
      Align = alTop
      Caption = ' 条件方案'
    end
    object ToolBar1: TToolBar
      Left = 1
      Top = 1
      Width = 149
      Height = 40
      Images = ImageList1
      ShowCaptions = True
      Flat = True
      object btnInsert: TToolButton
        Caption = '保存(&S)'
        Hint = '保存'
        ImageIndex = 0
        OnClick = btnInsertClick
      end
      object btnOpen: TToolButton
        Left = 36
        Caption = '开启(&O)'
        Hint = '开启'
        ImageIndex = 1
        OnClick = btnOpenClick
      end
      object btnDelete: TToolButton
        Left = 72
        Caption = '删除(&D)'
        Hint = '删除'
        ImageIndex = 2
        OnClick = btnDeleteClick
      end
      object ToolButton1: TToolButton
        Left = 108
        ImageIndex = 3
        Style = tbsDropDown
        DropdownMenu = mnList
        OnClick = ToolButton1Click
      end
    end
    object lstCondition: TListView
      Left = 1
      Top = 54
      Width = 149
      Height = 230
      Align = alClient
      SortType = stText
      LargeImages = ImageList2
      SmallImages = ImageList1
      PopupMenu = muOperation
      OnDblClick = btnOpenClick
    end
  end
  object Splitter1: TSplitter
    Left = 151
    Height = 285
  end
  object pgOption: TExtPageControl
    Left = 154
    Width = 347
    Height = 285
    Align = alClient
    Hint = '请输入选项条件'
    ActivePage = tsOption1
    OnChange = pgOptionChange
    OnChanging = pgOptionChanging
    object tsOption1: TTabSheet
      Caption = '基本选项'
    end
    object tsOption2: TTabSheet
      Caption = '系统选项'
      OnShow = tsOption2Show
      object edPrintDate: TMaskEdit
        Left = 60
        Top = 8
        Width = 85
        Hint = '[F2]日期快手'
        ShowHint = True
        ParentShowHint = False
      end
      object lblToday: TLabel
        Left = 8
        Top = 12
        Width = 52
        Height = 13
        Caption = '制表日期'
        FocusControl = edPrintDate
      end
      object btnPrintDate: TF2Button
        Left = 147
        Top = 8
        Width = 21
        Height = 21
        Hint = '日期快手'
        ShowHint = True
        ParentShowHint = False
        GlyphIndex = 9
        F2Control = edPrintDate
      end
    end
  end
  object ObjBroker: TSimpleObjectBroker
  end
  object MainMidas: TSocketConnection
    SupportCallbacks = False
    ObjectBroker = ObjBroker
  end
  object ClientDataSet1: TClientDataSet
    ProviderName = 'pvdConSave'
    RemoteServer = MainMidas
    IndexDefs = <
      item
        Name = 'Index1'
        Fields = 'NCONDITION;CREATOR;PROGRAMME'
      end>
    IndexName = 'Index1'
  end
end
