{ Variants: a dynamic array of Variants holding integers, Doubles and
  strings is updated in place by the kind each one holds, then summed by
  kind. }
const
  N = 10;
  Count = 1000;

var
  values: array of Variant;
  i, pass, ints, strLen: Integer;
  floats: Double;
  v: Variant;

begin
  SetArrayLength(values, Count);
  for i := 0 to Count - 1 do
    case i mod 3 of
      0: values[i] := i;
      1: values[i] := i + 0.5;
      2: values[i] := 'v' + IntToStr(i mod 10);
    end;
  for pass := 1 to N do
    for i := 0 to Count - 1 do
    begin
      v := values[i];
      case VarType(v) of
        varInteger: values[i] := (v * 3 + pass) mod 10007;
        varDouble: values[i] := v / 2 + pass;
        varString:
          if Length(v) < 8 then
            values[i] := v + 'x'
          else
            values[i] := 'v' + IntToStr(pass mod 10);
      end;
    end;
  ints := 0;
  floats := 0;
  strLen := 0;
  for i := 0 to Count - 1 do
    case VarType(values[i]) of
      varInteger: ints := ints + values[i];
      varDouble: floats := floats + values[i];
      varString: strLen := strLen + Length(values[i]);
    end;
  Mess('checksum variants ' + IntToStr(ints) + ' ' + IntToStr(Trunc(floats * 10)) + ' ' + IntToStr(strLen));
end.
