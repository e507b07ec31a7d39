// dibujar_bitmaps - every bitmap the program reads, drawn into a folder: by the generator at
// build time, and by the web page at start-up instead of a download
#include "tools/bitmaps/dibujar_bitmaps.h"

#include "tools/bitmaps/archivo_bmp.h"
#include "tools/bitmaps/bolas.h"
#include "tools/bitmaps/fondo.h"
#include "tools/bitmaps/letras.h"
#include "tools/bitmaps/logo.h"
#include "tools/bitmaps/marco.h"
#include "tools/bitmaps/medidas.h"

// Creates the output folder and then Fondo inside it, draws all sixteen pictures in memory, and
// only after that writes them in table order. The background and one noise field are made first
// because several pictures draw from them.
bool dibujar_bitmaps(const std::string& salida) {
  const std::string carpeta = salida + "/Fondo";
  if (!crear_carpeta(salida) || !crear_carpeta(carpeta)) {
    return false;
  }

  const Dibujo fondo = dibujar_fondo();
  // One lattice serves the edges and the corners, so a corner samples the same streaks as the edge
  // pieces it touches. A second seed would show a seam at each joint.
  const Ruido cepillado(0x5EED0003u);
  // Window position of the right-hand corners: 1400 - 20 = 1380, and 580 for the bottom ones
  // below.
  const int derecha = kAncho - kMarco;
  const int abajo = kAlto - kMarco;
  struct Salida {
    std::string ruta;
    Dibujo dibujo;
  };
  const Salida salidas[] = {
      {carpeta + "/fondo.bmp", fondo},
      {carpeta + "/norte.bmp", dibujar_borde_horizontal(cepillado, Lado::norte)},
      {carpeta + "/sur.bmp", dibujar_borde_horizontal(cepillado, Lado::sur)},
      {carpeta + "/este.bmp", dibujar_borde_vertical(cepillado, Lado::este)},
      {carpeta + "/oeste.bmp", dibujar_borde_vertical(cepillado, Lado::oeste)},
      {carpeta + "/no.bmp", dibujar_esquina(cepillado, Lado::oeste, Lado::norte, 0, 0)},
      {carpeta + "/ne.bmp", dibujar_esquina(cepillado, Lado::este, Lado::norte, derecha, 0)},
      {carpeta + "/so.bmp", dibujar_esquina(cepillado, Lado::oeste, Lado::sur, 0, abajo)},
      {carpeta + "/se.bmp", dibujar_esquina(cepillado, Lado::este, Lado::sur, derecha, abajo)},
      {carpeta + "/logo.bmp", dibujar_logo(fondo, false)},
      {carpeta + "/logo2.bmp", dibujar_logo(fondo, true)},
      {carpeta + "/letras.bmp", dibujar_letras()},
      {salida + "/povorbik.bmp", dibujar_bola(28, kNaranja)},
      {salida + "/vorbik.bmp", dibujar_bola(28, kVerde)},
      {salida + "/drops.bmp", dibujar_bola(24, kAzul)},
      {salida + "/vorbiko.bmp", dibujar_bola(16, kAmarillo)},
  };
  // The first failed write ends the loop, and the files already written stay in the folder.
  for (const Salida& s : salidas) {
    if (!guardar(s.dibujo, s.ruta)) {
      return false;
    }
  }
  return true;
}
