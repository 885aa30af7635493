inherited frmZorb71: TfrmBatchJob
  Caption = '直接处理测试'
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lbl01: TLabel
        Left = 8
        Top = 12
        Width = 52
        Height = 13
        Caption = '凭证单别'
        FocusControl = ed01
      end
      object ed01: TEdit
        Left = 90
        Top = 8
        Width = 80
      end
      object lbl02: TLabel
        Left = 8
        Top = 40
        Width = 52
        Height = 13
        Caption = '凭证日期'
        FocusControl = me02
      end
      object me02: TMaskEdit
        Left = 90
        Top = 36
        Width = 90
      end
      object chk03: TBitCheckBox
        Left = 8
        Top = 68
        Width = 160
        Caption = '凭证自动过账'
      end
    end
  end
end
