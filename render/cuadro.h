// cuadro - composing and showing one picture
#pragma once

#include "model/escena.h"
#include "render/video.h"

/// Paints layer, border, badge, preview ring, sprites and the help on pantalla and flips it.
/// Refreshes the editor's radius f_aux while a drag is under way.
void componer_cuadro(Video& video, Escena& escena);

/// Everything componer_cuadro does but the flip: the picture is left on pantalla unshown.
void pintar_cuadro(Video& video, Escena& escena);

/// The picture of the scene as it stands between two passes, for the screen: what composing
/// records in the scene (each sprite's rectangle and the circle made of it, the drag's radius)
/// is given back, so that showing it changes nothing a pass, a snapshot or a saved sandbox
/// holds.
void pintar_vista(Video& video, Escena& escena);

/// Where SDL's blit of a whole sprite of w x h placed at r leaves r on a surface whose clip is
/// `recorte`: moved inside on the left and top, cut on the right and bottom, 0 x 0 when
/// nothing of it shows.
SDL_Rect recortar_como_blit(SDL_Rect r, int w, int h, const SDL_Rect& recorte);
