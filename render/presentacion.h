// presentacion - how SDL shows the window's pictures
#pragma once

/// Makes SDL show the pictures through its plain software path (the window's own pixels, no
/// renderer over OpenGL) unless the environment already chooses: the same pixels for a
/// fraction of the cost where OpenGL is emulated. Call before SDL starts.
void preferir_presentacion_directa();
