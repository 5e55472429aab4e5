{ Enumerations, sets, constants and variants. }
type
  TColor = (Red, Green, Blue);
  TColors = set of TColor;
  TSmall = Byte;
const
  Limit = 5;
  Name = 'types';
var
  colors: TColors;
  c: TColor;
  small: TSmall;
  v: Variant;

function Twice(n: Integer): Integer;
begin
  Result := n * 2;
end;

begin
  colors := [Red, Blue];
  colors := colors + [Green];
  colors := colors - [Red];
  small := Limit;
  c := Green;
  if c in colors then small := small + 1;
  if (Red in colors) or (c = Blue) then small := small - 1;
  v := small;
  v := v + 1.5;
  Mess(Name + ' ' + IntToStr(Twice(small)) + ' ' + FloatToStr(v));
end.
