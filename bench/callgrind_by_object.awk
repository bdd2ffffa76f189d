# Sums a callgrind output file's self cost (instructions) by object file:
# prints "<instructions> <object>" per object, then "<instructions> total".
# Cost lines are "<position> <Ir>"; the line after "calls=" is the inclusive
# cost of that call and belongs to the callee, so it is not counted here.
# An object is named once, where it first appears (as ob= or as a callee's cob=).
/^c?ob=/ {
  id = $1; sub(/^c?ob=/, "", id)
  name = $0; sub(/^c?ob=\([0-9]+\) ?/, "", name)
  if (name != "") object_name[id] = name
  if ($0 ~ /^ob=/) object = id
  next
}
/^calls=/ { skip_next = 1; next }
/^[0-9+*-]/ {
  if (skip_next) { skip_next = 0; next }
  if (NF >= 2) { cost[object] += $2; total += $2 }
  next
}
END {
  for (id in cost) printf "%d %s\n", cost[id], object_name[id]
  printf "%d total\n", total
}
