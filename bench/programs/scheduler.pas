{ A task scheduler: tasks of three kinds wait in a table of records; every
  tick the ready task of the highest priority runs for its kind's time
  slice, the others age, and each finished task is replaced by a new
  one. }
const
  N = 1000;
  TaskCount = 32;

type
  TKind = (kCompute, kInput, kOutput);
  TTask = record
    id, priority, remaining, waited: Integer;
    kind: TKind;
  end;

var
  tasks: array[0..TaskCount - 1] of TTask;
  seed, nextId: Integer;

{ Park and Miller's minimal standard generator (Schrage's method: no
  product leaves 32 bits). }
function NextRandom(limit: Integer): Integer;
var
  hi, lo: Integer;
begin
  hi := seed div 127773;
  lo := seed mod 127773;
  seed := 16807 * lo - 2836 * hi;
  if seed <= 0 then
    seed := seed + 2147483647;
  Result := seed mod limit;
end;

procedure NewTask(var t: TTask);
begin
  t.id := nextId;
  nextId := nextId + 1;
  t.priority := NextRandom(10);
  t.remaining := 1 + NextRandom(50);
  t.waited := 0;
  case NextRandom(3) of
    0: t.kind := kCompute;
    1: t.kind := kInput;
    2: t.kind := kOutput;
  end;
end;

function PickTask: Integer;
var
  i, best: Integer;
begin
  best := 0;
  for i := 1 to TaskCount - 1 do
    if (tasks[i].priority > tasks[best].priority) or
       ((tasks[i].priority = tasks[best].priority) and (tasks[i].waited > tasks[best].waited)) then
      best := i;
  Result := best;
end;

var
  tick, i, current, slice, finished, totalWait, order: Integer;

begin
  seed := 123;
  nextId := 0;
  for i := 0 to TaskCount - 1 do
    NewTask(tasks[i]);
  finished := 0;
  totalWait := 0;
  order := 0;
  for tick := 1 to N do
  begin
    current := PickTask;
    case tasks[current].kind of
      kCompute: slice := 8;
      kInput: slice := 2;
      kOutput: slice := 4;
    end;
    if slice > tasks[current].remaining then
      slice := tasks[current].remaining;
    tasks[current].remaining := tasks[current].remaining - slice;
    tasks[current].waited := 0;
    if tasks[current].priority > 0 then
      tasks[current].priority := tasks[current].priority - 1;
    for i := 0 to TaskCount - 1 do
      if i <> current then
      begin
        tasks[i].waited := tasks[i].waited + slice;
        if tasks[i].waited mod 16 = 0 then
          tasks[i].priority := tasks[i].priority + 1;
      end;
    if tasks[current].remaining = 0 then
    begin
      finished := finished + 1;
      totalWait := (totalWait + tasks[current].id mod 100 * slice) mod 1000003;
      order := (order * 31 + tasks[current].id) mod 1000003;
      NewTask(tasks[current]);
    end;
  end;
  Mess('checksum scheduler ' + IntToStr(finished) + ' ' + IntToStr(nextId) + ' ' + IntToStr(totalWait) + ' ' +
       IntToStr(order));
end.
