inherited frmPortalUser: TfrmPortalUser
  Caption = 'Portal 用户信息查询'
  OnCloseQuery = FormCloseQuery
  object grUser: TColumnGrid
    Left = 8
    Top = 8
    Width = 378
    Height = 266
    FixedCols = 0
    RowCount = 2
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect]
    Columns = <
      item
        Title = '用户编号'
        Width = 154
      end
      item
        Title = '用户名称'
        Width = 143
      end>
  end
  object BitBtn1: TBitBtn
    Left = 224
    Top = 286
    Caption = '确定'
    Default = True
    ModalResult = 1
  end
  object BitBtn2: TBitBtn
    Left = 311
    Top = 286
    Caption = '取消'
    ModalResult = 2
  end
end
