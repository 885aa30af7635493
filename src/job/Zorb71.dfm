inherited frmZorb71: TfrmZorb71
  Width = 720
  Height = 480
  Caption = '损益结转'
  inherited Panel1: TPanel
    Top = 410
    Width = 712
  end
  inherited pnlCondition: TPanel
    Height = 410
    inherited lstCondition: TListView
      Height = 355
    end
  end
  inherited Splitter1: TSplitter
    Height = 410
  end
  inherited pgOption: TExtPageControl
    Width = 558
    Height = 410
    inherited tsOption1: TTabSheet
      object Panel7: TPanel
        Width = 550
        Top = 345
        Align = alBottom
        Height = 36
        BevelOuter = bvNone
        object btnPrior: TButton
          Left = 390
          Top = 6
          Caption = '上一步'
          OnClick = btnPriorClick
        end
        object btnNext: TButton
          Left = 470
          Top = 6
          Caption = '下一步'
          OnClick = btnNextClick
        end
      end
      object PANEL2: TPanel
        Height = 345
        Width = 550
        Align = alClient
        BevelOuter = bvNone
        object rg01: TKmRadioGroup
          Left = 8
          Top = 4
          Width = 353
          Height = 41
          Caption = '转账类型'
          Columns = 2
          Items.Strings = (
            '汇兑损益结转'
            '期间损益结转')
          ItemIndex = 0
          OnClick = rg01Click
        end
        object lbl02: TLabel
          Height = 13
          Width = 52
          Left = 8
          Top = 56
          Caption = '转账年期'
          FocusControl = me02
        end
        object me02: TMaskEdit
          Left = 90
          Top = 52
          Width = 80
          Enabled = False
        end
        object lbl03: TLabel
          Height = 13
          Width = 52
          Left = 8
          Top = 84
          Caption = '凭证单别'
          FocusControl = ed03
        end
        object ed03: TEdit
          Left = 90
          Top = 80
          Width = 80
          OnExit = ed03Exit
        end
        object btn03: TF2Button
          Height = 21
          Width = 21
          Left = 172
          Top = 80
          F2Control = ed03
        end
        object lbl032: TLabel
          Height = 13
          Width = 7
          Left = 196
          Top = 84
        end
        object chk04: TBitCheckBox
          Left = 376
          Top = 20
          Width = 220
          Caption = '按科目余额方向反向结转'
        end
        object sp05: TSelectPanel
          Left = 8
          Top = 108
          Height = 105
          Caption = '选择币种'
          Style = sp_UserChoice
        end
        object lbl06: TLabel
          Height = 13
          Width = 52
          Left = 8
          Top = 228
          Caption = '凭证日期'
          FocusControl = me06
        end
        object me06: TMaskEdit
          Left = 90
          Top = 224
          Width = 90
        end
        object btn06: TF2Button
          ParentShowHint = False
          Height = 21
          Width = 21
          Left = 182
          Top = 224
          Hint = '日期快手'
          ShowHint = True
          F2Control = me06
        end
        object lbl07: TLabel
          Height = 13
          Width = 26
          Left = 8
          Top = 256
          Caption = '摘要'
          FocusControl = ed07
        end
        object ed07: TEdit
          Left = 90
          Top = 252
          Width = 260
        end
        object btn07: TF2Button
          ParentShowHint = False
          Height = 21
          Width = 21
          Left = 352
          Top = 252
          Hint = '常用语查询'
          ShowHint = True
          F2Control = ed07
        end
        object chk15: TBitCheckBox
          Left = 8
          Top = 280
          Width = 160
          Caption = '凭证自动过账'
        end
        object Memo1: TMemo
          Left = 400
          Top = 200
          Visible = False
          Lines.Strings = (
            '下一步'
            '生成凭证'
            '有问题！'
            '期间损益结转'
            '期末汇兑损益结转'
            '客户'
            '供应商'
            '部门'
            '人员'
            '核一编号'
            '核二编号'
            '项目编号')
        end
      end
      object Panel3: TPanel
        Height = 345
        Width = 550
        Align = alClient
        BevelOuter = bvNone
        Visible = False
        object Panel5: TPanel
          Width = 550
          Align = alTop
          Height = 120
          BevelOuter = bvNone
            object lbl08: TLabel
              Height = 13
              Width = 104
              Left = 8
              Top = 12
              Caption = '汇兑损益入账科目'
              FocusControl = ed08
            end
            object ed08: TEdit
              Left = 118
              Top = 8
              Width = 80
              OnExit = ed08Exit
            end
            object btn08: TF2Button
              Height = 21
              Width = 21
              Left = 200
              Top = 8
              F2Control = ed08
            end
            object lbl082: TLabel
              Left = 224
              Top = 12
              Width = 110
              Height = 13
            end
            object lbl09: TLabel
              Height = 13
              Width = 52
              Left = 280
              Top = 12
              Caption = '部门编号'
              FocusControl = ed09
            end
            object ed09: TEdit
              Left = 390
              Top = 8
              Width = 80
              OnExit = ed09Exit
            end
            object btn09: TF2Button
              Height = 21
              Width = 21
              Left = 472
              Top = 8
              F2Control = ed09
            end
            object lbl092: TLabel
              Left = 496
              Top = 12
              Width = 110
              Height = 13
            end
            object lbl10: TLabel
              Height = 13
              Width = 52
              Left = 8
              Top = 40
              Caption = '客户编号'
              FocusControl = ed10
            end
            object ed10: TEdit
              Left = 118
              Top = 36
              Width = 80
              OnExit = ed10Exit
            end
            object btn10: TF2Button
              Height = 21
              Width = 21
              Left = 200
              Top = 36
              F2Control = ed10
            end
            object lbl102: TLabel
              Left = 224
              Top = 40
              Width = 110
              Height = 13
            end
            object lbl11: TLabel
              Height = 13
              Width = 52
              Left = 280
              Top = 40
              Caption = '人员编号'
              FocusControl = ed11
            end
            object ed11: TEdit
              Left = 390
              Top = 36
              Width = 80
              OnExit = ed11Exit
            end
            object btn11: TF2Button
              Height = 21
              Width = 21
              Left = 472
              Top = 36
              F2Control = ed11
            end
            object lbl112: TLabel
              Left = 496
              Top = 40
              Width = 110
              Height = 13
            end
            object lbl12: TLabel
              Height = 13
              Width = 65
              Left = 8
              Top = 68
              Caption = '供应商编号'
              FocusControl = ed12
            end
            object ed12: TEdit
              Left = 118
              Top = 64
              Width = 80
              OnExit = ed12Exit
            end
            object btn12: TF2Button
              Height = 21
              Width = 21
              Left = 200
              Top = 64
              F2Control = ed12
            end
            object lbl122: TLabel
              Left = 224
              Top = 68
              Width = 110
              Height = 13
            end
            object lbl13: TLabel
              Height = 13
              Width = 91
              Left = 280
              Top = 68
              Caption = '核算项目一编号'
              FocusControl = ed13
            end
            object ed13: TEdit
              Left = 390
              Top = 64
              Width = 80
              OnExit = ed13Exit
            end
            object btn13: TF2Button
              Height = 21
              Width = 21
              Left = 472
              Top = 64
              F2Control = ed13
            end
            object lbl132: TLabel
              Left = 496
              Top = 68
              Width = 110
              Height = 13
            end
            object lbl14: TLabel
              Height = 13
              Width = 91
              Left = 8
              Top = 96
              Caption = '核算项目二编号'
              FocusControl = ed14
            end
            object ed14: TEdit
              Left = 118
              Top = 92
              Width = 80
              OnExit = ed14Exit
            end
            object btn14: TF2Button
              Height = 21
              Width = 21
              Left = 200
              Top = 92
              F2Control = ed14
            end
            object lbl142: TLabel
              Left = 224
              Top = 96
              Width = 110
              Height = 13
            end
            object lbl15: TLabel
              Height = 13
              Width = 52
              Left = 280
              Top = 96
              Caption = '项目编号'
              FocusControl = ed15
            end
            object ed15: TEdit
              Left = 390
              Top = 92
              Width = 80
              OnExit = ed15Exit
            end
            object btn15: TF2Button
              Height = 21
              Width = 21
              Left = 472
              Top = 92
              F2Control = ed15
            end
            object lbl15C: TLabel
              Left = 496
              Top = 96
              Width = 110
              Height = 13
            end
        end
        object lv01: TListView
          Height = 225
          Width = 550
          Top = 120
          Align = alClient
          Columns = <
            item
              Caption = '序号'
              Width = 40
            end
            item
              Caption = '科目编号'
              Width = 80
            end
            item
              Caption = '科目名称'
              Width = 120
            end
            item
              Caption = '客户编号'
              Width = 80
            end
            item
              Caption = '客户名称'
              Width = 120
            end
            item
              Caption = '供应商编号'
              Width = 80
            end
            item
              Caption = '供应商名称'
              Width = 120
            end
            item
              Caption = '部门编号'
              Width = 100
            end
            item
              Caption = '部门名称'
              Width = 120
            end
            item
              Caption = '人员编号'
              Width = 100
            end
            item
              Caption = '人员名称'
              Width = 120
            end
            item
              Caption = '核算项目一编号'
              Width = 100
            end
            item
              Caption = '核算项目一名称'
              Width = 120
            end
            item
              Caption = '核算项目二编号'
              Width = 100
            end
            item
              Caption = '核算项目二名称'
              Width = 120
            end
            item
              Caption = '币种'
              Width = 80
            end
            item
              Alignment = taRightJustify
              Caption = '原币余额'
              Width = 120
            end
            item
              Alignment = taRightJustify
              Caption = '本币余额'
              Width = 100
            end
            item
              Alignment = taRightJustify
              Caption = '调整汇率'
              Width = 120
            end
            item
              Alignment = taRightJustify
              Caption = '调整后本币余额'
              Width = 120
            end
            item
              Alignment = taRightJustify
              Caption = '差额'
              Width = 120
            end
            item
              Caption = '项目编号'
              Width = 100
            end
            item
              Caption = '项目名称'
              Width = 120
            end>
          GridLines = True
          ReadOnly = True
          RowSelect = True
          ViewStyle = vsReport
        end
      end
      object Panel4: TPanel
        Height = 345
        Width = 550
        Align = alClient
        BevelOuter = bvNone
        Visible = False
        object lv02: TListView
          Height = 345
          Width = 550
          Align = alClient
          Columns = <
            item
              Caption = '序号'
              Width = 40
            end
            item
              Caption = '科目编号'
              Width = 90
            end
            item
              Caption = '科目名称'
              Width = 120
            end
            item
              Caption = '客户编号'
              Width = 100
            end
            item
              Caption = '客户名称'
              Width = 120
            end
            item
              Caption = '供应商编号'
              Width = 100
            end
            item
              Caption = '供应商名称'
              Width = 120
            end
            item
              Caption = '部门编号'
              Width = 100
            end
            item
              Caption = '部门名称'
              Width = 120
            end
            item
              Caption = '人员编号'
              Width = 100
            end
            item
              Caption = '人员名称'
              Width = 120
            end
            item
              Caption = '核算项目一编号'
              Width = 120
            end
            item
              Caption = '核算项目一名称'
              Width = 140
            end
            item
              Caption = '核算项目二编号'
              Width = 120
            end
            item
              Caption = '核算项目二名称'
              Width = 140
            end
            item
              Caption = '本年利润科目编号'
              Width = 120
            end
            item
              Caption = '本年利润科目名称'
              Width = 140
            end
            item
              Caption = '客户编号'
              Width = 100
            end
            item
              Caption = '客户名称'
              Width = 120
            end
            item
              Caption = '供应商编号'
              Width = 100
            end
            item
              Caption = '供应商名称'
              Width = 120
            end
            item
              Caption = '部门编号'
              Width = 100
            end
            item
              Caption = '部门名称'
              Width = 120
            end
            item
              Caption = '人员编号'
              Width = 100
            end
            item
              Caption = '人员名称'
              Width = 120
            end
            item
              Caption = '核算项目一编号'
              Width = 120
            end
            item
              Caption = '核算项目一名称'
              Width = 140
            end
            item
              Caption = '核算项目二编号'
              Width = 120
            end
            item
              Caption = '核算项目二名称'
              Width = 140
            end
            item
              Caption = '币种'
              Width = 80
            end
            item
              Alignment = taRightJustify
              Caption = '原币借方发生'
              Width = 120
            end
            item
              Alignment = taRightJustify
              Caption = '原币贷方发生'
              Width = 120
            end
            item
              Alignment = taRightJustify
              Caption = '本币借方发生'
              Width = 120
            end
            item
              Alignment = taRightJustify
              Caption = '本币贷方发生'
              Width = 120
            end
            item
              Alignment = taRightJustify
              Caption = '借方数量'
              Width = 100
            end
            item
              Caption = '贷方数量'
              Width = 100
            end
            item
              Caption = '项目编号'
              Width = 100
            end
            item
              Caption = '项目名称'
              Width = 120
            end>
          GridLines = True
          ReadOnly = True
          RowSelect = True
          ViewStyle = vsReport
        end
      end
    end
  end
end
