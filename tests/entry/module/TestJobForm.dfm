inherited frmZorb71: TfrmTestJob
  Caption = 'Test job'
  OnHide = FormHide
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object edCode: TEdit
      end
      object cbKind: TComboBox
        Items.Strings = (
          '汇兑损益结转'
          '期间损益结转')
      end
      object chk15: TCheckBox
        Caption = '自动过账'
      end
      object edAccount: TEdit
      end
    end
  end
end
