{ Splitting a text: a long line of comma-separated numbers is built with
  IntToStr, then taken apart again and again with Pos, Copy and Delete,
  each piece read back with StrToInt. }
const
  N = 10;
  Count = 2000;

function SumOfList(text: string): Integer;
var
  p: Integer;
begin
  Result := 0;
  p := Pos(',', text);
  while p > 0 do
  begin
    Result := (Result + StrToInt(Copy(text, 1, p - 1))) mod 1000003;
    Delete(text, 1, p);
    p := Pos(',', text);
  end;
  if text <> '' then
    Result := (Result + StrToInt(text)) mod 1000003;
end;

var
  text: string;
  i, pass, sum: Integer;

begin
  text := '';
  for i := 1 to Count do
  begin
    if i > 1 then
      text := text + ',';
    text := text + IntToStr(i * i mod 99991);
  end;
  sum := 0;
  for pass := 1 to N do
    sum := (sum + SumOfList(text) + pass) mod 1000003;
  Mess('checksum strsplit ' + IntToStr(Length(text)) + ' ' + IntToStr(sum));
end.
