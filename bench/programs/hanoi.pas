{ The towers of Hanoi, recursively with four parameters: every move is
  counted and folded into a checksum of its pegs. }
const
  N = 10;

var
  moves, check: Integer;

procedure Hanoi(discs, source, target, spare: Integer);
begin
  if discs > 0 then
  begin
    Hanoi(discs - 1, source, spare, target);
    moves := moves + 1;
    check := (check * 3 + source * 4 + target + discs) mod 1000003;
    Hanoi(discs - 1, spare, target, source);
  end;
end;

begin
  moves := 0;
  check := 0;
  Hanoi(N, 1, 3, 2);
  Mess('checksum hanoi ' + IntToStr(moves) + ' ' + IntToStr(check));
end.
