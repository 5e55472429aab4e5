{ Try statements: except, finally, raising and run-time errors. }
var
  a: array of Integer;
  n: Integer;
begin
  n := 0;
  try
    SetArrayLength(a, 2);
    a[5] := 1;
  except
    n := n + 1;
  end;
  try
    try
      RaiseException(erCustomError, 'custom');
    finally
      n := n + 10;
    end;
  except
    Mess(ExceptionToString(ExceptionType, ExceptionParam));
  end;
  try
    n := n div (n - n);
  except
    n := -n;
  end;
  Mess(IntToStr(n));
end.
