# The fuzzing target of each input kind, its seeds and its dictionary.
# Sourced by run.sh and minimise.sh with $top and $target set; builds the
# target (preset fuzz-inprocess).
case $target in
  object)  dictionary=object ;;
  user)    dictionary=srecord ;;
  user3)   dictionary=srecord ;;
  startup) dictionary=srecord ;;
  address) dictionary=address ;;
  *) echo "unknown target: $target (object, user, user3, startup, address)" >&2; exit 64 ;;
esac
(cd "$top" && cmake --preset fuzz-inprocess >/dev/null)
(cd "$top" && cmake --build --preset fuzz-inprocess --target "fuzz_$target" >/dev/null)
binary=$top/build-fuzz-inprocess/fuzz/fuzz_$target
# The user programs of both layouts share seeds and the kept corpus, which
# the tests replay under both layouts.
case $target in
  user3) kind=user ;;
  *)     kind=$target ;;
esac
seeds=$top/fuzz/seeds/$kind
corpus=$top/fuzz/corpus/$kind
