# The fuzzing target of each input kind, its seeds, its dictionary and its
# folders of kept inputs. Sourced by run.sh and minimise.sh with $top and
# $target set; builds the target (preset fuzz-inprocess).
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
# The longest input the fuzzer makes. The run's cost grows with the input:
# the target writes it, the program reads and lists every section header it
# holds and formats every byte a section points at, all under the
# sanitizers, and the fuzzer mutates and hashes it. Kept inputs up to 75 KB
# let the object target make inputs that long, at a quarter of the rate it
# runs from its seeds alone (for which libFuzzer picks this same cap). 4,096
# is just over loadconv's header buffer, so a header table that fills it is
# still made. The kept inputs longer than the cap live in
# fuzz/replay-only/<kind>: the tests replay them with the corpus, the fuzzer
# never reads them (it would cut each to the cap, and go on from the cut).
# So do inputs that cost far more than others on every run made from them
# (the README's fuzzing section says which), each with a cheap twin in the
# corpus that takes the same path.
max_len=4096
replay_only=$top/fuzz/replay-only/$kind
