#!/bin/sh
# Fails when a host header is included outside the places allowed to see the
# host: SDL only in src/kit/sdl, the browser's only in src/kit/web, POSIX
# headers only in src/kit/sdl and src/dos.
# Also fails when a backend reaches past backend.h into the Machine or the
# kit's operations.
src=${1:?usage: check_layers.sh SRC_DIR}
status=0
sdl=$(grep -rnE '#include *[<"]SDL' "$src" | grep -v "^$src/kit/sdl/")
if [ -n "$sdl" ]; then
  echo "SDL headers outside src/kit/sdl:"; echo "$sdl"; status=1
fi
posix=$(grep -rnE '#include *<(unistd|fcntl|sys/[a-z_]+|dirent|pthread|poll|signal)\.h>' "$src" \
  | grep -v "^$src/kit/sdl/" | grep -v "^$src/dos/")
if [ -n "$posix" ]; then
  echo "Host headers outside src/dos and the backends:"; echo "$posix"; status=1
fi
web=$(grep -rnE '#include *[<"]emscripten' "$src" | grep -v "^$src/kit/web/")
if [ -n "$web" ]; then
  echo "Browser (Emscripten) headers outside src/kit/web:"; echo "$web"; status=1
fi
inward=$(grep -rnE '#include *"kit/(machine|kit)\.h"' "$src/kit/sdl" "$src/kit/headless" "$src/kit/web")
if [ -n "$inward" ]; then
  echo "Backends reaching into the Machine (they get what they need through backend.h):"; echo "$inward"; status=1
fi
exit $status
