inherited frmZorb71: TfrmOptionsJob
  Width = 760
  Height = 520
  Caption = '选项测试'
  inherited pnlCondition: TPanel
    Height = 450
    inherited lstCondition: TListView
      Height = 395
    end
  end
  inherited Splitter1: TSplitter
    Height = 450
  end
  inherited pgOption: TExtPageControl
    Width = 598
    Height = 450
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
        Left = 190
        Top = 12
        Width = 52
        Height = 13
        Caption = '凭证日期'
        FocusControl = me02
      end
      object me02: TMaskEdit
        Left = 260
        Top = 8
        Width = 90
        EditMask = '9999/99/99;1; '
        MaxLength = 10
        Text = '    /  /  '
      end
      object lbl03: TLabel
        Left = 8
        Top = 40
        Width = 26
        Height = 13
        Caption = '摘要'
        FocusControl = ed03
      end
      object ed03: TEdit
        Left = 90
        Top = 36
        Width = 260
      end
      object sp04: TSelectPanel
        Left = 8
        Top = 64
        Height = 105
        Caption = '选择币种'
        Style = sp_UserChoice
      end
      object lbl05: TLabel
        Left = 8
        Top = 180
        Width = 52
        Height = 13
        Caption = '部门编号'
        FocusControl = ed05
      end
      object ed05: TEdit
        Left = 90
        Top = 176
        Width = 80
      end
      object lbl06: TLabel
        Left = 190
        Top = 180
        Width = 52
        Height = 13
        Caption = '汇率类型'
        FocusControl = cb06
      end
      object cb06: TComboBox
        Left = 260
        Top = 176
        Width = 100
        Style = csDropDownList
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
      end
      object sp09: TSelectPanel
        Left = 376
        Top = 8
        Caption = '日期区间'
      end
      object lbl10: TLabel
        Left = 376
        Top = 64
        Width = 52
        Height = 13
        Caption = '截止日期'
        FocusControl = ed10
      end
      object ed10: TEdit
        Left = 450
        Top = 60
        Width = 90
      end
      object chk11: TBitCheckBox
        Left = 376
        Top = 88
        Width = 160
        Caption = '凭证自动过账'
      end
      object lbl12: TLabel
        Left = 376
        Top = 116
        Width = 52
        Height = 13
        Caption = '保留天数'
        FocusControl = se12
      end
      object se12: TKmSpinEdit
        Left = 450
        Top = 112
        Width = 60
        MaxValue = 999
      end
      object rb13: TRadioButton
        Left = 376
        Top = 140
        Width = 160
        Caption = '按币别汇总'
      end
      object lbl14: TLabel
        Left = 376
        Top = 168
        Width = 52
        Height = 13
        Caption = '科目级别'
        FocusControl = cb14
      end
      object cb14: TComboBox
        Left = 450
        Top = 164
        Width = 100
        Items.Strings = (
          '一级科目'
          '明细科目')
      end
      object lbl15: TLabel
        Left = 376
        Top = 196
        Width = 52
        Height = 13
        Caption = '项目编号'
        FocusControl = ed15
      end
      object ed15: TEdit
        Left = 450
        Top = 192
        Width = 100
      end
      object lbl16: TLabel
        Left = 376
        Top = 224
        Width = 26
        Height = 13
        Caption = '备注'
        FocusControl = mm16
      end
      object mm16: TMemo
        Left = 450
        Top = 220
        Width = 200
        Height = 60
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
      end
      object edFields: TEdit
        Left = 8
        Top = 36
        Width = 600
      end
      object edSaved: TEdit
        Left = 8
        Top = 64
        Width = 600
      end
      object btnSaveText: TButton
        Left = 8
        Top = 92
        Caption = '保存文字'
        OnClick = btnSaveTextClick
      end
      object btnLoadText: TButton
        Left = 96
        Top = 92
        Caption = '恢复文字'
        OnClick = btnLoadTextClick
      end
      object lblLoaded: TLabel
        Left = 184
        Top = 96
        Width = 7
        Height = 13
      end
      object mmRestoreLog: TMemo
        Left = 8
        Top = 120
        Width = 600
        Height = 120
        ReadOnly = True
      end
    end
  end
  inherited Panel1: TPanel
    Top = 450
    Width = 752
    inherited btnOk: TButton
      Caption = '后台处理'
    end
    object btnQuery: TBitBtn
      Left = 260
      Top = 8
      Caption = '直接处理'
      OnClick = btnQueryClick
    end
  end
end
