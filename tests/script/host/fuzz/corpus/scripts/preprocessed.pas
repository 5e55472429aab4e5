{$I quillmark.qmk}
{ Directives the main window's preprocessor handles. }
{$DEFINE FUZZ}
{$IFDEF beta3}
const Beta = True;
{$ELSE}
const Beta = False;
{$ENDIF}
{$IFNDEF FUZZ}
this text is left out
{$ENDIF}
{$UNDEF FUZZ}
begin
  if Beta then Mess('beta');
end.
