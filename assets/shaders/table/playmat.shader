// A live playmat: its painted picture under the table's light, a ripple for each tap, a rim in its
// side's colour that rises while that side chooses, and a glow under each zone that holds cards,
// which flares when a zone fills or empties. The mat's corners are cut, so it blends over the
// table.
//
// What depends only on the mat's shape is worked out once, by the pass "PlaymatField", into a
// picture of its own: for each point the zone place nearest to it and how strongly that zone's
// glow reaches it, and how far inside the cut outline it lies. The mat then pays one tap for all of
// it. The ripples cost a loop over the taps that run, and are compiled in only while one does.
@shader Quennath/Table/Playmat
@include table/playmat.glsl
@include table/playmat_passes.glsl
