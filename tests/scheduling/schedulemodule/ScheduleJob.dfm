inherited frmZorb71: TfrmScheduleJob
  Caption = '周期测试'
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
      object sp03: TSelectPanel
        Left = 8
        Top = 64
        Caption = '日期区间'
      end
      object lbl04: TLabel
        Left = 8
        Top = 120
        Width = 52
        Height = 13
        Caption = '截止日期'
        FocusControl = ed04
      end
      object ed04: TEdit
        Left = 90
        Top = 116
        Width = 90
      end
      object lbl05: TLabel
        Left = 8
        Top = 148
        Width = 52
        Height = 13
        Caption = '汇率类型'
        FocusControl = cb05
      end
      object cb05: TComboBox
        Left = 90
        Top = 144
        Width = 100
        Style = csDropDownList
        Items.Strings = (
          '期末汇率'
          '平均汇率')
      end
      object chk06: TBitCheckBox
        Left = 8
        Top = 176
        Width = 160
        Caption = '凭证自动过账'
      end
    end
    inherited tsOption2: TTabSheet
      object chkLog: TBitCheckBox
        Left = 8
        Top = 176
        Width = 160
        Caption = '生成Log文档'
      end
    end
  end
end
