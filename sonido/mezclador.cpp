// mezclador - the sounds synthesized and mixed into samples: a few voices, each with its own
// gain, summed and passed through a soft limiter, so that many at once never clip
#include "sonido/mezclador.h"

#include <cmath>
#include <cstdlib>

#include "base/entero.h"

namespace {

constexpr float kPi = 3.14159265f;
// A voice fades in over these samples, so that it starts without a click.
constexpr std::int32_t kAtaque = 24;

// The envelope's factor a sample that takes it down 60 dB in `segundos`.
float caida_en(float segundos) {
  return std::pow(0.001f, 1.0f / (segundos * kMuestrasSegundo));
}

float paso_de(float hercios) {
  return 2.0f * kPi * hercios / kMuestrasSegundo;
}

std::int32_t muestras_en(float segundos) {
  return entero_truncado(double(segundos) * kMuestrasSegundo);
}

// The sine of a phase in [0, 2 pi), to a part in a hundred: sin(x) = -sin(x - pi), and the
// odd series up to its ninth power over [-pi, pi]. A sound needs no more, and it is a few
// products where the library's sine is a call.
float seno(float fase) {
  const float y = fase - kPi;
  const float y2 = y * y;
  const float serie =
      y * (1.0f - y2 / 6.0f * (1.0f - y2 / 20.0f * (1.0f - y2 / 42.0f * (1.0f - y2 / 72.0f))));
  return -serie;
}

// White noise from -1 to 1.
float ruido_blanco(std::uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<float>(s) / 2147483648.0f - 1.0f;
}

}  // namespace

float limitar(float x) {
  const float a = std::fabs(x);
  if (a <= kRodilla) {
    return x;
  }
  // u / (1 + u) has slope 1 at 0 and stays below 1: the knee is smooth, full scale never met.
  const float u = (a - kRodilla) / (1.0f - kRodilla);
  const float y = kRodilla + (1.0f - kRodilla) * u / (1.0f + u);
  return x < 0 ? -y : y;
}

bool Mezclador::tocar(const Senal& senal) {
  const float fuerza = senal.fuerza < 0 ? 0.0f : senal.fuerza > 1 ? 1.0f : senal.fuerza;
  Voz v;
  v.activa = true;
  v.tipo = senal.tipo;
  semillas_ = semillas_ * 1664525u + 1013904223u;
  v.semilla = semillas_ | 1u;
  switch (senal.tipo) {
    case TipoSenal::estallido:
      // A low boom falling in pitch under a rumble of filtered noise; a stronger blast is
      // louder, lower and longer.
      v.ganancia = kGananciaVoz * (0.35f + 0.65f * fuerza);
      v.paso = paso_de(95.0f - 35.0f * fuerza);
      v.barrido = 0.99997f;
      v.ruido = 0.7f;
      v.corte = 0.12f;
      v.largo = muestras_en(0.35f + 0.45f * fuerza);
      break;
    case TipoSenal::aterrizaje:
      // A dull thud.
      v.ganancia = kGananciaVoz * (0.2f + 0.6f * fuerza);
      v.paso = paso_de(75.0f);
      v.ruido = 0.35f;
      v.corte = 0.25f;
      v.largo = muestras_en(0.12f);
      break;
    case TipoSenal::golpe:
      // A short knock, higher.
      v.ganancia = kGananciaVoz * (0.2f + 0.6f * fuerza);
      v.paso = paso_de(380.0f);
      v.ruido = 0.4f;
      v.corte = 0.5f;
      v.largo = muestras_en(0.08f);
      break;
  }
  v.caida = caida_en(static_cast<float>(v.largo) / kMuestrasSegundo);
  v.envolvente = v.ganancia;
  // A free voice, else the quietest one if the new sound is louder.
  Voz* sitio = nullptr;
  for (Voz& o : voces_) {
    if (!o.activa) {
      sitio = &o;
      break;
    }
    if (o.envolvente < v.envolvente && (sitio == nullptr || o.envolvente < sitio->envolvente)) {
      sitio = &o;
    }
  }
  if (sitio == nullptr) {
    return false;
  }
  *sitio = v;
  callados_ = 0;
  return true;
}

float Mezclador::muestra(Voz& v) {
  const float tono = seno(v.fase);
  v.fase += v.paso;
  if (v.fase >= 2.0f * kPi) {
    v.fase -= 2.0f * kPi;
  }
  v.paso *= v.barrido;
  v.filtro += v.corte * (ruido_blanco(v.semilla) - v.filtro);
  const float ataque =
      v.edad < kAtaque ? static_cast<float>(v.edad + 1) / static_cast<float>(kAtaque) : 1.0f;
  const float s = v.envolvente * ataque * ((1.0f - v.ruido) * tono + v.ruido * 2.0f * v.filtro);
  v.envolvente *= v.caida;
  if (++v.edad >= v.largo) {
    v.activa = false;
  }
  return s;
}

void Mezclador::mezclar(std::int16_t* muestras, int n) {
  bool algo = false;
  for (const Voz& v : voces_) {
    algo = algo || v.activa;
  }
  if (!algo) {
    for (int i = 0; i < n; ++i) {
      muestras[i] = 0;
    }
    ++callados_;
    return;
  }
  callados_ = 0;
  // A stretch at a time, voice by voice, into a sum on the stack.
  constexpr int kTramo = 256;
  float suma[kTramo];
  for (int desde = 0; desde < n; desde += kTramo) {
    const int m = n - desde < kTramo ? n - desde : kTramo;
    for (int i = 0; i < m; ++i) {
      suma[i] = 0;
    }
    for (Voz& v : voces_) {
      for (int i = 0; i < m && v.activa; ++i) {
        suma[i] += muestra(v);
      }
    }
    for (int i = 0; i < m; ++i) {
      muestras[desde + i] =
          static_cast<std::int16_t>(entero_truncado(double(limitar(suma[i])) * 32767.0));
    }
  }
}

void Mezclador::callar() {
  for (Voz& v : voces_) {
    v.activa = false;
  }
}

int Mezclador::sonando() const {
  int n = 0;
  for (const Voz& v : voces_) {
    n += v.activa ? 1 : 0;
  }
  return n;
}
