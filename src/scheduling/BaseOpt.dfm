inherited frmBaseOpt: TfrmBaseOpt
  inherited Panel1: TPanel
    inherited btnOk: TButton
      Left = 318
    end
    object btnPeriod: TSpeedButton
      Left = 8
      Top = 9
      Width = 75
      Height = 25
      Caption = '周期性'
      Hint = '周期性工作设置'
      ShowHint = True
      ParentShowHint = False
      GroupIndex = 2
      AllowAllUp = True
      OnClick = btnPeriodClick
    end
    object btnSpd: TSpeedButton
      Left = 393
      Top = 9
      Width = 12
      Height = 25
      Caption = '▾'
      OnClick = btnSpdClick
    end
    object btnOK02: TBitBtn
      Left = 240
      Top = 9
      Caption = '确定'
      Visible = False
      OnClick = btnOkClick
    end
  end
  inherited pgOption: TExtPageControl
    inherited tsOption2: TTabSheet
      object grpGenTime: TGroupBox
        Left = 8
        Top = 36
        Width = 320
        Caption = '生成时间'
        object rdoQueue: TKmRadioButton
          Left = 12
          Top = 18
          Width = 140
          Caption = '放入工作队列'
          Hint = '排入工作队列等候运行'
          ShowHint = True
          ParentShowHint = False
          Checked = True
          TabStop = True
          OnClick = rdoQueueClick
        end
        object rdoRealTime: TKmRadioButton
          Left = 160
          Top = 18
          Width = 140
          Caption = '实时生成信息'
          Hint = '信息需要立即生成'
          ShowHint = True
          ParentShowHint = False
          OnClick = rdoQueueClick
        end
        object rdoExceptTime: TKmRadioButton
          Left = 12
          Top = 42
          Width = 200
          Caption = '在下列时间生成信息'
          Hint = '按设置时间生成报表'
          ShowHint = True
          ParentShowHint = False
          OnClick = rdoExceptTimeClick
        end
        object pnlTime: TPanel
          Left = 28
          Top = 64
          Width = 280
          Height = 30
          BevelOuter = bvNone
          Enabled = False
          object edDate: TMaskEdit
            Top = 4
            Width = 85
            Hint = '[F2]日期快手'
            ShowHint = True
            ParentShowHint = False
            OnEnter = edDateEnter
            OnExit = edDateExit
          end
          object btnDate: TF2Button
            Left = 87
            Top = 4
            Width = 21
            Height = 21
            Hint = '日期快手'
            ShowHint = True
            ParentShowHint = False
            GlyphIndex = 9
            F2Control = edDate
          end
          object edHour: TSpinEdit
            Left = 116
            Top = 4
            Width = 44
            Hint = '时间: 时'
            ShowHint = True
            ParentShowHint = False
            MaxValue = 23
          end
          object edMin: TSpinEdit
            Left = 164
            Top = 4
            Width = 44
            Hint = '时间: 分'
            ShowHint = True
            ParentShowHint = False
            MaxValue = 59
          end
          object edSec: TSpinEdit
            Left = 212
            Top = 4
            Width = 44
            Hint = '时间: 秒'
            ShowHint = True
            ParentShowHint = False
            MaxValue = 59
          end
        end
      end
      object chkNotify: TBitCheckBox
        Left = 8
        Top = 150
        Caption = '完成后通知'
        OnClick = chkNotifyClick
      end
      object btnNotify: TF2Button
        Left = 108
        Top = 148
        Width = 21
        Height = 21
        Hint = '选择需要通知的用户'
        ShowHint = True
        ParentShowHint = False
        Enabled = False
        OnClick = btnNotifyClick
      end
    end
    object tsPeriodOption: TTabSheet
      Caption = '周期性设置'
      TabVisible = False
      OnShow = tsPeriodOptionShow
      object lblPeriod1: TLabel
        Left = 8
        Top = 10
        Width = 52
        Height = 13
        Caption = '运行时间'
        FocusControl = sePeriodHour
      end
      object sePeriodHour: TSpinEdit
        Left = 64
        Top = 6
        Width = 44
        MaxValue = 23
        OnExit = sePeriodHourExit
      end
      object sePeriodMin: TSpinEdit
        Left = 112
        Top = 6
        Width = 44
        MaxValue = 59
        OnExit = sePeriodHourExit
      end
      object gbCycleStyle: TGroupBox
        Left = 2
        Top = 32
        Width = 370
        Height = 100
        Caption = '循环模式'
        object rdoEveryday: TKmRadioButton
          Left = 8
          Top = 16
          Width = 90
          Caption = '每天'
          Checked = True
          TabStop = True
          OnClick = rdoEverydayClick
        end
        object rdoEveryWeek: TKmRadioButton
          Left = 8
          Top = 36
          Width = 90
          Caption = '每周'
          OnClick = rdoEveryWeekClick
        end
        object rdoEveryMonth: TKmRadioButton
          Left = 8
          Top = 56
          Width = 90
          Caption = '每月'
          OnClick = rdoEveryMonthClick
        end
        object rbEveryHour: TKmRadioButton
          Left = 8
          Top = 76
          Width = 90
          Caption = '每小时'
          OnClick = rbEveryHourClick
        end
        object pnDay: TPanel
          Left = 110
          Top = 13
          Width = 250
          Height = 56
          BevelOuter = bvNone
          object lblPeriod2: TLabel
            Left = 4
            Top = 8
            Width = 13
            Height = 13
            Caption = '每'
            FocusControl = meDay
          end
          object meDay: TSpinEdit
            Left = 22
            Top = 4
            Width = 52
            MinValue = 1
            MaxValue = 999
            Value = 1
            Text = '1'
            OnExit = meDayExit
          end
          object lblPeriod3: TLabel
            Left = 78
            Top = 8
            Width = 13
            Height = 13
            Caption = '天'
          end
        end
        object pnWeek: TPanel
          Left = 110
          Top = 13
          Width = 250
          Height = 56
          BevelOuter = bvNone
          Visible = False
          object lblPeriod4: TLabel
            Top = 8
            Width = 59
            Height = 13
            Caption = ' 重复于每'
            FocusControl = meWeek
          end
          object meWeek: TSpinEdit
            Left = 58
            Top = 4
            Width = 44
            MinValue = 1
            MaxValue = 99
            Value = 1
            Text = '1'
            OnExit = meDayExit
          end
          object lblPeriod5: TLabel
            Left = 106
            Top = 8
            Width = 26
            Height = 13
            Caption = '周的'
          end
          object cboDayofWeek: TComboBox
            Left = 136
            Top = 4
            Width = 80
            Style = csDropDownList
            Items.Strings = (
              '星期日'
              '星期一'
              '星期二'
              '星期三'
              '星期四'
              '星期五'
              '星期六')
          end
        end
        object pnMonth: TPanel
          Left = 110
          Top = 13
          Width = 250
          Height = 56
          BevelOuter = bvNone
          Visible = False
          object rdomonth_1: TKmRadioButton
            Top = 6
            Width = 36
            Caption = '每'
            Checked = True
            TabStop = True
            OnClick = rdomonth_1Click
          end
          object meMonth_M1: TSpinEdit
            Left = 36
            Top = 4
            Width = 44
            MinValue = 1
            MaxValue = 99
            Value = 1
            Text = '1'
            OnExit = meDayExit
          end
          object lblPeriod6: TLabel
            Left = 84
            Top = 8
            Width = 39
            Height = 13
            Caption = '个月的'
          end
          object meMonth_D: TSpinEdit
            Left = 126
            Top = 4
            Width = 44
            MinValue = 1
            MaxValue = 31
            Value = 1
            Text = '1'
            OnExit = meMonth_DExit
          end
          object lblPeriod7: TLabel
            Left = 174
            Top = 8
            Width = 13
            Height = 13
            Caption = '日'
          end
          object rdomonth_2: TKmRadioButton
            Top = 32
            Width = 36
            Caption = '每'
            OnClick = rdomonth_2Click
          end
          object meMonth_M2: TSpinEdit
            Left = 36
            Top = 30
            Width = 44
            MinValue = 1
            MaxValue = 99
            Value = 1
            Text = '1'
            OnExit = meDayExit
          end
          object lblPeriod8: TLabel
            Left = 84
            Top = 34
            Width = 39
            Height = 13
            Caption = '个月的'
          end
          object cbo1Month_M2: TComboBox
            Left = 126
            Top = 30
            Width = 60
            Style = csDropDownList
            Items.Strings = (
              '第 1 个'
              '第 2 个'
              '第 3 个'
              '第 4 个'
              '最后')
          end
          object cbo2Month_M2: TComboBox
            Left = 188
            Top = 30
            Width = 60
            Style = csDropDownList
            Items.Strings = (
              '星期日'
              '星期一'
              '星期二'
              '星期三'
              '星期四'
              '星期五'
              '星期六')
          end
        end
        object pnEveryHour: TPanel
          Left = 103
          Top = 70
          Width = 250
          Height = 26
          BevelOuter = bvNone
          Visible = False
          object edEveryHour: TKmEdit
            Left = 36
            Top = 2
            Width = 50
            Caption = '每隔'
            MaxLength = 6
            Text = '1'
            OnExit = edEveryHourExit
            OnKeyPress = edEveryHourKeyPress
          end
          object lblPeriod10: TLabel
            Left = 90
            Top = 6
            Width = 104
            Height = 13
            Caption = '小时处理一次数据'
          end
        end
      end
      object gbCycleRang: TGroupBox
        Left = 2
        Top = 136
        Width = 370
        Height = 84
        Caption = '循环范围'
        object lblPeriod11: TLabel
          Left = 8
          Top = 20
          Width = 52
          Height = 13
          Caption = '开始日期'
          FocusControl = meStartDate
        end
        object meStartDate: TMaskEdit
          Left = 64
          Top = 16
          Width = 85
        end
        object btnStartDate: TF2Button
          Left = 151
          Top = 16
          Width = 21
          Height = 21
          Hint = '日期快手'
          ShowHint = True
          ParentShowHint = False
          GlyphIndex = 9
          F2Control = meStartDate
        end
        object rbCycleRang_1: TKmRadioButton
          Left = 184
          Top = 14
          Width = 120
          Caption = '没有退出日期'
          Checked = True
          TabStop = True
          OnClick = rbCycleRang_1Click
        end
        object rbCycleRang_2: TKmRadioButton
          Left = 184
          Top = 36
          Width = 64
          Caption = '在反复'
          OnClick = rbCycleRang_2Click
        end
        object meCycleRang_2: TSpinEdit
          Left = 248
          Top = 34
          Width = 50
          MinValue = 1
          MaxValue = 999
          Value = 1
          Text = '1'
          OnChange = meCycleRang_2Change
          OnExit = meDayExit
        end
        object lblPeriod12: TLabel
          Left = 302
          Top = 38
          Width = 52
          Height = 13
          Caption = '次后退出'
        end
        object rbCycleRang_3: TKmRadioButton
          Left = 184
          Top = 58
          Width = 76
          Caption = '退出日期'
          OnClick = rbCycleRang_3Click
        end
        object meEndDate: TMaskEdit
          Left = 260
          Top = 56
          Width = 80
          OnChange = meEndDateChange
          OnExit = meEndDateExit
        end
        object btnEndDate: TF2Button
          Left = 342
          Top = 56
          Width = 21
          Height = 21
          Hint = '日期快手'
          ShowHint = True
          ParentShowHint = False
          GlyphIndex = 9
          F2Control = meEndDate
        end
      end
      object gbDynamicFields: TGroupBox
        Left = 2
        Top = 224
        Width = 370
        Height = 96
        Caption = '变动字段'
        object lblDynamic1: TLabel
          Left = 4
          Top = 20
          Width = 54
          Height = 13
          Caption = '   条件:'
          FocusControl = cbocondition
        end
        object cbocondition: TComboBox
          Left = 60
          Top = 16
          Width = 200
          Style = csDropDownList
          OnChange = cboconditionChange
        end
        object pnEdit: TPanel
          Left = 4
          Top = 40
          Width = 362
          Height = 26
          BevelOuter = bvNone
          object edChangeDate: TBitCheckBox
            Top = 4
            Width = 96
            Caption = '变动日期'
            OnClick = edChangeDateClick
            OnEnter = seDay1Enter
          end
          object lblDynamic2: TLabel
            Left = 98
            Top = 6
            Width = 72
            Height = 13
            Caption = '=预定运行日'
          end
          object seDay1: TSpinEdit
            Left = 166
            Top = 2
            Width = 36
            Enabled = False
            MinValue = -99
            MaxValue = 99
            OnChange = seDay1Change
            OnEnter = seDay1Enter
            OnExit = seDay_B1Exit
          end
          object cboDay1: TComboBox
            Left = 204
            Top = 2
            Width = 40
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '周'
              '月')
            OnChange = seDay1Change
            OnEnter = seDay1Enter
          end
          object cboDay2: TComboBox
            Left = 246
            Top = 2
            Width = 60
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '加/减'
              '第一天'
              '最后一天')
            OnChange = cboDay2Change
            OnEnter = seDay1Enter
          end
          object seDay2: TSpinEdit
            Left = 308
            Top = 2
            Width = 36
            Enabled = False
            MinValue = -999
            MaxValue = 999
            OnChange = seDay1Change
            OnEnter = seDay1Enter
            OnExit = seDay_B1Exit
          end
          object lblDynamic3: TLabel
            Left = 346
            Top = 6
            Width = 13
            Height = 13
            Caption = '天'
          end
        end
        object pnSp: TPanel
          Left = 4
          Top = 40
          Width = 362
          Height = 52
          BevelOuter = bvNone
          Visible = False
          object spChangeDate_B: TBitCheckBox
            Top = 4
            Width = 96
            Caption = '变动起始日期'
            OnClick = spChangeDate_BClick
            OnEnter = seDay_B1Enter
          end
          object lblDynamic4: TLabel
            Left = 98
            Top = 6
            Width = 72
            Height = 13
            Caption = '=预定运行日'
          end
          object seDay_B1: TSpinEdit
            Left = 166
            Top = 2
            Width = 36
            Enabled = False
            MinValue = -99
            MaxValue = 99
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
            OnExit = seDay_B1Exit
          end
          object cboDay_B1: TComboBox
            Left = 204
            Top = 2
            Width = 40
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '周'
              '月')
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
          end
          object cboDay_B2: TComboBox
            Left = 246
            Top = 2
            Width = 60
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '加/减'
              '第一天'
              '最后一天')
            OnChange = cboDay_B2Change
            OnEnter = seDay_B1Enter
          end
          object seDay_B2: TSpinEdit
            Left = 308
            Top = 2
            Width = 36
            Enabled = False
            MinValue = -999
            MaxValue = 999
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
            OnExit = seDay_B1Exit
          end
          object lblDynamic5: TLabel
            Left = 346
            Top = 6
            Width = 13
            Height = 13
            Caption = '天'
          end
          object spChangeDate_E: TBitCheckBox
            Top = 28
            Width = 96
            Caption = '变动截止日期'
            OnClick = spChangeDate_EClick
            OnEnter = seDay_B1Enter
          end
          object lblDynamic6: TLabel
            Left = 98
            Top = 30
            Width = 72
            Height = 13
            Caption = '=预定运行日'
          end
          object seDay_E1: TSpinEdit
            Left = 166
            Top = 26
            Width = 36
            Enabled = False
            MinValue = -99
            MaxValue = 99
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
            OnExit = seDay_B1Exit
          end
          object cboDay_E1: TComboBox
            Left = 204
            Top = 26
            Width = 40
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '周'
              '月')
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
          end
          object cboDay_E2: TComboBox
            Left = 246
            Top = 26
            Width = 60
            Style = csDropDownList
            Enabled = False
            Items.Strings = (
              '加/减'
              '第一天'
              '最后一天')
            OnChange = cboDay_E2Change
            OnEnter = seDay_B1Enter
          end
          object seDay_E2: TSpinEdit
            Left = 308
            Top = 26
            Width = 36
            Enabled = False
            MinValue = -999
            MaxValue = 999
            OnChange = seDay_B1Change
            OnEnter = seDay_B1Enter
            OnExit = seDay_B1Exit
          end
          object lblDynamic7: TLabel
            Left = 346
            Top = 30
            Width = 13
            Height = 13
            Caption = '天'
          end
        end
      end
    end
  end
  object pmOKExit: TPopupMenu
    object miOKExit: TMenuItem
      Caption = '处理后直接退出作业(&C)'
      OnClick = miOKExitClick
    end
    object miOKNoExit: TMenuItem
      Caption = '处理后并不退出作业(&B)'
      OnClick = miOKNoExitClick
    end
  end
end
