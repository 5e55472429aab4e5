{ An integer loop adding to a global accumulator (32-bit, wrapping). }
const
  N = 1000;

var
  acc, i: Integer;

begin
  acc := 0;
  for i := 1 to N do
    acc := acc + i;
  Mess('checksum loop ' + IntToStr(acc));
end.
