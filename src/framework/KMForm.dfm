object TKMForm
  Height = 191
  Position = poScreenCenter
  KeyPreview = True
  Scaled = False
  ShowHint = True
  Font.Name = '宋体'
  Font.Height = -13
  OnCreate = FormCreate
  OnShow = FormShow
  object KmConverter: TCodeConverter
  end
  object LangController: TKmLangController
  end
end
