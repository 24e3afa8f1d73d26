#!/usr/bin/env bash
# Builds the Debian package from this build and checks what it holds, its control fields,
# lintian's verdict, the file type's XML and the desktop entry.
# usage: check_package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build="$1" source="$2" version="$3"
for tool in dpkg-deb cpack lintian xmllint desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
out="$build/package-test"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out.log" 2>&1) || { cat "$out.log"; exit 1; }
deb=$(ls "$out"/sorvan_*.deb)
status=0
fail() { echo "FAIL: $*"; status=1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/bin/sorvan /usr/bin/sorvan-batch /usr/share/applications/sorvan.desktop \
         /usr/share/icons/hicolor/16x16/apps/sorvan.png /usr/share/icons/hicolor/32x32/apps/sorvan.png \
         /usr/share/icons/hicolor/48x48/apps/sorvan.png /usr/share/icons/hicolor/64x64/apps/sorvan.png \
         /usr/share/icons/hicolor/128x128/apps/sorvan.png /usr/share/icons/hicolor/256x256/apps/sorvan.png \
         /usr/share/icons/hicolor/scalable/apps/sorvan.svg /usr/share/mime/packages/sorvan.xml \
         /usr/share/man/man1/sorvan.1.gz /usr/share/man/man1/sorvan-batch.1.gz \
         /usr/lib/sorvan/libsorvan_gis.so /usr/lib/sorvan/libsorvan_solvers.so \
         /usr/lib/sorvan/libsorvan_pictures.so /usr/share/doc/sorvan/copyright /usr/share/doc/sorvan/changelog.Debian.gz /usr/share/doc/sorvan/README.md; do
    grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
for example in "$source"/examples/*.svp; do
    f=/usr/share/sorvan/examples/$(basename "$example")
    grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
# Nothing outside the places a package may use.
outside='^/usr/(bin|share)(/|$)|^/usr/lib/(sorvan/)?$|^/usr/lib/sorvan/libsorvan_(gis|solvers|pictures)\.so$|^/$|^/usr/$'
if grep -vE "$outside" <<<"$contents" | grep -q .; then
    fail "files outside /usr/bin, /usr/share and the modules: $(grep -vE "$outside" <<<"$contents" | head -3)"
fi
grep -q '^/usr/share/doc/sorvan/examples' <<<"$contents" && fail "examples under /usr/share/doc"

[ "$(dpkg-deb -f "$deb" Package)" = sorvan ] || fail "Package is not sorvan"
[ "$(dpkg-deb -f "$deb" Version)" = "$version-1" ] || fail "Version is not $version-1"
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "Section is not science"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6 libgdal; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library (derived from the linked libraries): $depends"
done

# The programs answer --version from the one version.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
[ "$("$tmp/usr/bin/sorvan-batch" --version)" = "sorvan-batch $version" ] || fail "sorvan-batch --version"
[ "$("$tmp/usr/bin/sorvan" --version)" = "sorvan $version" ] || fail "sorvan --version"
file "$tmp/usr/bin/sorvan-batch" | grep -q 'not stripped' && fail "sorvan-batch is not stripped"
# The installed program finds its modules in /usr/lib/sorvan (each loaded only by the runs
# that need it): GIS files, the fit and the design, the pictures.
examples="$tmp/usr/share/sorvan/examples"
"$tmp/usr/bin/sorvan-batch" "$examples/theis-confined.svp" --geotiff "$tmp/grid.tif" \
    || fail "the installed sorvan-batch cannot write a GeoTIFF"
"$tmp/usr/bin/sorvan-batch" "$examples/pumping-test.svp" --observations "$examples/pumping-test.csv" \
    --fit transmissivity,storativity >/dev/null || fail "the installed sorvan-batch cannot fit"
"$tmp/usr/bin/sorvan-batch" "$examples/building-pit.svp" --design >/dev/null \
    || fail "the installed sorvan-batch cannot solve a design"
for picture in bmp emf; do
    env -u DISPLAY "$tmp/usr/bin/sorvan-batch" "$examples/theis-confined.svp" --$picture "$tmp/map.$picture" \
        && [ -s "$tmp/map.$picture" ] || fail "the installed sorvan-batch cannot write the map as $picture"
done

xmllint --noout "$tmp/usr/share/mime/packages/sorvan.xml" || fail "xmllint refuses the MIME type"
grep -q 'pattern="\*\.svp"' "$tmp/usr/share/mime/packages/sorvan.xml" || fail "the MIME type has no *.svp glob"
desktop-file-validate "$tmp/usr/share/applications/sorvan.desktop" || fail "desktop-file-validate refuses the entry"

# lintian: no errors (warnings are listed for the record).
lintian --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1 || true
cat "$out/lintian.txt"
grep -q '^E: ' "$out/lintian.txt" && fail "lintian reports errors"
exit $status
