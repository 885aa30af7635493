object frmUnbalanced: TfrmUnbalanced
  Caption = 'one end short'
  object pnlTop: TPanel
    Align = alTop
end
