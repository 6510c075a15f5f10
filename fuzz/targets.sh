# The command line of each fuzzing target, with @@ for the fuzzed file, and
# its seeds and dictionary. Sourced by run.sh and minimise.sh with $top and
# $target set; builds what the target runs.
(cd "$top" && cmake --preset fuzz >/dev/null)
case $target in
  object)  program=loadconv ;;
  address) program=flashpack_address_fuzz ;;
  *)       program=flashpack ;;
esac
(cd "$top" && cmake --build --preset fuzz --target "$program" >/dev/null)
build=$top/build-fuzz
seeds=$top/fuzz/seeds

case $target in
  object)  command=("$build/converter/loadconv" @@ out.s nul);                        dictionary=object ;;
  user)    command=("$build/rombuilder/flashpack" "$seeds/startup.bin" @@ 0 nul nul); dictionary=srecord ;;
  user3)   command=("$build/rombuilder/flashpack" "$seeds/startup.bin" @@ 0 nul /3);  dictionary=srecord ;;
  startup) command=("$build/rombuilder/flashpack" @@ "$seeds/user/sample.s" 0 nul);   dictionary=srecord ;;
  address) command=("$build/fuzz/flashpack_address_fuzz" "$seeds/startup.bin" "$seeds/user/sample.s" @@ nul)
           dictionary=address ;;
  *) echo "unknown target: $target" >&2; exit 64 ;;
esac
# The user programs of both layouts share seeds and the kept corpus, which
# the tests replay under both layouts.
case $target in
  user3) kind=user ;;
  *)     kind=$target ;;
esac
inputs=$seeds/$kind
