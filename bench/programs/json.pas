{ A small JSON-like parser: a text of nested arrays and objects with
  numbers and strings is built once, then parsed again and again by
  recursive descent over its characters; the parse yields a checksum of
  the values and the number of keys. }
const
  N = 10;
  Items = 200;

var
  text: string;
  pos, keys: Integer;

procedure SkipBlanks;
begin
  while (pos <= Length(text)) and (text[pos] = ' ') do
    pos := pos + 1;
end;

function ParseNumber: Integer;
var
  start: Integer;
begin
  start := pos;
  while (pos <= Length(text)) and (text[pos] >= '0') and (text[pos] <= '9') do
    pos := pos + 1;
  Result := StrToInt(Copy(text, start, pos - start));
end;

function ParseString: string;
var
  start: Integer;
begin
  pos := pos + 1;  { the opening quote }
  start := pos;
  while text[pos] <> '"' do
    pos := pos + 1;
  Result := Copy(text, start, pos - start);
  pos := pos + 1;
end;

function ParseValue: Integer;
var
  name: string;
begin
  SkipBlanks;
  case text[pos] of
    '[':
      begin
        Result := 1;
        pos := pos + 1;
        SkipBlanks;
        if text[pos] = ']' then
          pos := pos + 1
        else
          repeat
            Result := (Result * 3 + ParseValue) mod 1000003;
            SkipBlanks;
            pos := pos + 1;  { the comma or the closing bracket }
          until text[pos - 1] = ']';
      end;
    '{':
      begin
        Result := 2;
        pos := pos + 1;
        SkipBlanks;
        if text[pos] = '}' then
          pos := pos + 1
        else
          repeat
            SkipBlanks;
            name := ParseString;
            keys := keys + 1;
            SkipBlanks;
            pos := pos + 1;  { the colon }
            Result := (Result * 5 + Length(name) + ParseValue) mod 1000003;
            SkipBlanks;
            pos := pos + 1;  { the comma or the closing brace }
          until text[pos - 1] = '}';
      end;
    '"': Result := Length(ParseString);
  else
    Result := ParseNumber;
  end;
end;

function Item(i: Integer): string;
begin
  Result := '{"id": ' + IntToStr(i) + ', "name": "item' + IntToStr(i mod 17) + '", "tags": ["a", "bc", "def"], ' +
            '"size": {"w": ' + IntToStr(i mod 23) + ', "h": ' + IntToStr(i mod 31) + '}, "list": [1, 22, 333, ' +
            IntToStr(i * 7 mod 1000) + '], "empty": []}';
end;

var
  i, pass, sum: Integer;

begin
  text := '[';
  for i := 1 to Items do
  begin
    if i > 1 then
      text := text + ', ';
    text := text + Item(i);
  end;
  text := text + ']';
  sum := 0;
  for pass := 1 to N do
  begin
    pos := 1;
    keys := 0;
    sum := (sum + ParseValue + pass) mod 1000003;
  end;
  Mess('checksum json ' + IntToStr(Length(text)) + ' ' + IntToStr(keys) + ' ' + IntToStr(sum));
end.
