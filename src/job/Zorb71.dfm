inherited frmZorb71: TfrmZorb71
  Caption = '损益结转'
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lblNotice: TLabel
        Left = 16
        Top = 16
        Width = 320
        Height = 40
        WordWrap = True
        Caption = '损益结转的选项尚未完成：此窗口只用来检查模块的加载与启动。'
      end
    end
  end
end
