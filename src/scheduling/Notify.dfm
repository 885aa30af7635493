inherited frmNotify: TfrmNotify
  Width = 520
  Height = 283
  BorderStyle = bsDialog
  Caption = '被通知人'
  OnKeyDown = FormKeyDown
  object grReceive: TColumnGrid
    Left = 8
    Top = 8
    Width = 496
    Height = 202
    FixedCols = 0
    RowCount = 2
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing]
    Columns = <
      item
        Title = '收件人'
        Width = 47
        Editor = ceEditButton
      end
      item
        Title = '姓名'
        Width = 50
      end
      item
        Title = '手机号码'
        Width = 80
      end
      item
        Title = '邮箱地址'
        Width = 133
      end
      item
        Title = '类型'
        Width = 68
        Editor = cePickList
      end
      item
        Title = '消息'
        Width = 33
        Editor = ceCheckBox
        CheckedValue = 'Y'
        UncheckedValue = 'N'
      end
      item
        Title = '短信'
        Width = 32
        Editor = ceCheckBox
        CheckedValue = 'Y'
        UncheckedValue = 'N'
      end
      item
        Title = '邮件'
        Width = 32
        Editor = ceCheckBox
        CheckedValue = 'Y'
        UncheckedValue = 'N'
      end>
    OnEditButtonClick = grReceiveEditButtonClick
    OnKeyDown = grReceiveKeyDown
    OnShowHintCell = grReceiveShowHintCell
  end
  object me01: TMemo
    Left = 8
    Top = 218
    Visible = False
    Lines.Strings = (
      '1.系统用户'
      '5.Portal用户')
  end
  object BitBtn1: TBitBtn
    Left = 342
    Top = 220
    Caption = '确定'
    OnClick = BitBtn1Click
  end
  object BitBtn2: TBitBtn
    Left = 429
    Top = 220
    Caption = '取消'
    Cancel = True
    ModalResult = 2
  end
end
