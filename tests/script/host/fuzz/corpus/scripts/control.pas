{ Loops, case statements, break and continue, boolean logic. }
var
  i, j, n: Integer;
  done: Boolean;
begin
  n := 0;
  i := 0;
  while i < 10 do
  begin
    i := i + 1;
    if i mod 3 = 0 then Continue;
    n := n + i;
  end;
  repeat
    j := n div 7;
    n := n - 1;
    done := (j < 2) or not (n > 0);
  until done;
  for i := 10 downto 1 do
    case i of
      1: n := n + 1;
      2, 3, 4: n := n * 2;
      5, 7: Break;
    else
      n := n xor i;
    end;
  Mess(IntToStr(n));
end.
