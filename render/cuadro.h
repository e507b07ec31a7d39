// cuadro - composing and showing one picture
#pragma once

#include "model/escena.h"
#include "render/video.h"

/// Paints layer, border, badge, preview ring, sprites and the help on pantalla and flips it.
/// Refreshes the editor's radius f_aux while a drag is under way.
void componer_cuadro(Video& video, Escena& escena);

/// Everything componer_cuadro does but the flip: the picture is left on pantalla unshown.
void pintar_cuadro(Video& video, Escena& escena);
