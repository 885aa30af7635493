inherited frmZorb71: TfrmOptionsJob
  Width = 760
  Height = 520
  Caption = '选项测试'
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object lbl01: TLabel
        Left = 8
        Top = 12
        Caption = '凭证单别'
        FocusControl = ed01
      end
      object ed01: TEdit
        Left = 90
        Top = 8
        Width = 80
        TabOrder = 0
      end
      object lbl02: TLabel
        Left = 190
        Top = 12
        Caption = '凭证日期'
        FocusControl = me02
      end
      object me02: TMaskEdit
        Left = 260
        Top = 8
        Width = 90
        EditMask = '9999/99/99;1; '
        TabOrder = 1
      end
      object lbl03: TLabel
        Left = 8
        Top = 40
        Caption = '摘要'
        FocusControl = ed03
      end
      object ed03: TEdit
        Left = 90
        Top = 36
        Width = 260
        TabOrder = 2
      end
      object sp04: TSelectPanel
        Left = 8
        Top = 64
        Width = 353
        Height = 105
        Caption = '选择币种'
        TabOrder = 3
        Style = sp_UserChoice
      end
      object lbl05: TLabel
        Left = 8
        Top = 180
        Caption = '部门编号'
        FocusControl = ed05
      end
      object ed05: TEdit
        Left = 90
        Top = 176
        Width = 80
        TabOrder = 4
      end
      object lbl06: TLabel
        Left = 190
        Top = 180
        Caption = '汇率类型'
        FocusControl = cb06
      end
      object cb06: TComboBox
        Left = 260
        Top = 176
        Width = 100
        Style = csDropDownList
        TabOrder = 5
        Items.Strings = (
          '期末汇率'
          '平均汇率')
      end
      object rg07: TKmRadioGroup
        Left = 8
        Top = 204
        Width = 353
        Height = 45
        Caption = '转账类型'
        Columns = 2
        TabOrder = 6
        Items.Strings = (
          '汇兑损益结转'
          '期间损益结转')
        ItemIndex = 0
      end
      object chk08: TCheckBox
        Left = 8
        Top = 256
        Width = 240
        Caption = '按科目余额方向反向结转'
        TabOrder = 7
      end
      object sp09: TSelectPanel
        Left = 376
        Top = 8
        Width = 353
        Height = 45
        Caption = '日期区间'
        TabOrder = 8
      end
      object lbl10: TLabel
        Left = 376
        Top = 64
        Caption = '截止日期'
        FocusControl = ed10
      end
      object ed10: TEdit
        Left = 450
        Top = 60
        Width = 90
        TabOrder = 9
      end
      object chk11: TBitCheckBox
        Left = 376
        Top = 88
        Width = 160
        Caption = '凭证自动过账'
        TabOrder = 10
      end
      object lbl12: TLabel
        Left = 376
        Top = 116
        Caption = '保留天数'
        FocusControl = se12
      end
      object se12: TKmSpinEdit
        Left = 450
        Top = 112
        Width = 60
        MaxValue = 999
        TabOrder = 11
      end
      object rb13: TRadioButton
        Left = 376
        Top = 140
        Width = 160
        Caption = '按币别汇总'
        TabOrder = 12
      end
      object lbl14: TLabel
        Left = 376
        Top = 168
        Caption = '科目级别'
        FocusControl = cb14
      end
      object cb14: TComboBox
        Left = 450
        Top = 164
        Width = 100
        TabOrder = 13
        Items.Strings = (
          '一级科目'
          '明细科目')
      end
      object lbl15: TLabel
        Left = 376
        Top = 196
        Caption = '项目编号'
        FocusControl = ed15
      end
      object ed15: TEdit
        Left = 450
        Top = 192
        Width = 100
        TabOrder = 14
      end
      object lbl16: TLabel
        Left = 376
        Top = 224
        Caption = '备注'
        FocusControl = mm16
      end
      object mm16: TMemo
        Left = 450
        Top = 220
        Width = 200
        Height = 60
        TabOrder = 15
      end
    end
    inherited tsOption2: TTabSheet
      object chkLog: TBitCheckBox
        Left = 8
        Top = 40
        Width = 160
        Caption = '生成Log文档'
      end
    end
    object tsTest: TTabSheet
      Caption = '测试'
      object edFault: TEdit
        Left = 8
        Top = 8
        Width = 200
        TabOrder = 0
      end
      object edFields: TEdit
        Left = 8
        Top = 36
        Width = 600
        TabOrder = 1
      end
      object edSaved: TEdit
        Left = 8
        Top = 64
        Width = 600
        TabOrder = 2
      end
      object btnSaveText: TButton
        Left = 8
        Top = 92
        Caption = '保存文字'
        TabOrder = 3
        OnClick = btnSaveTextClick
      end
      object btnLoadText: TButton
        Left = 96
        Top = 92
        Caption = '恢复文字'
        TabOrder = 4
        OnClick = btnLoadTextClick
      end
      object lblLoaded: TLabel
        Left = 184
        Top = 96
      end
      object mmRestoreLog: TMemo
        Left = 8
        Top = 120
        Width = 600
        Height = 120
        ReadOnly = True
        TabOrder = 5
      end
    end
  end
  inherited Panel1: TPanel
    inherited btnOk: TButton
      Caption = '后台处理'
    end
    object btnQuery: TBitBtn
      Left = 260
      Top = 8
      Caption = '直接处理'
      TabOrder = 2
      OnClick = btnQueryClick
    end
  end
end
