// cerrar_ventana WINDOW - asks an X window to close as a window manager's close button does:
// the WM_DELETE_WINDOW message of the WM_PROTOCOLS its client took part in. Xvfb runs no
// window manager and xdotool cannot send this message, so the window tests use this.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cerrar_ventana WINDOW\n");
    return 2;
  }
  char* fin = nullptr;
  const unsigned long ventana = std::strtoul(argv[1], &fin, 0);
  if (fin == argv[1] || *fin != '\0') {
    std::fprintf(stderr, "cerrar_ventana: not a window id: %s\n", argv[1]);
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::fprintf(stderr, "cerrar_ventana: cannot open the display\n");
    return 1;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = ventana;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  const bool enviado = XSendEvent(d, ventana, False, NoEventMask, &e) != 0;
  XSync(d, False);
  XCloseDisplay(d);
  if (!enviado) {
    std::fprintf(stderr, "cerrar_ventana: cannot send to window %s\n", argv[1]);
    return 1;
  }
  return 0;
}
