inherited frmBaseBatch: TfrmBaseBatch
  inherited Panel1: TPanel
    inherited btnOk: TButton
      Caption = '后台处理'
      Hint = '后台处理'
      ShowHint = True
      ParentShowHint = False
    end
    object btnQuery: TBitBtn
      Left = 238
      Top = 9
      Caption = '直接处理'
      Hint = '直接处理'
      ShowHint = True
      ParentShowHint = False
      OnClick = btnQueryClick
    end
  end
  inherited pgOption: TExtPageControl
    inherited tsOption2: TTabSheet
      inherited grpGenTime: TGroupBox
        Caption = '运行方式'
      end
      object chkLog: TBitCheckBox
        Left = 8
        Top = 176
        Width = 160
        Caption = '生成Log文档'
      end
    end
  end
  object ADO1: TKmADOConnection
  end
  object Query2: TKmADOQuery
    Connection = ADO1
    EnableBCD = False
  end
  object Query3: TKmADOQuery
    Connection = ADO1
    EnableBCD = False
  end
end
