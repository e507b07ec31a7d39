// Lista: link order, the cursor, removal during a walk, and a failed allocation.
#include "model/lista.h"

#include <gtest/gtest.h>

#include <new>
#include <type_traits>
#include <vector>

#include "model/cuerpo.h"

namespace {
// While this is true, each non-throwing allocation in the test program returns null, not just the
// list's, so it is raised around as few statements as possible and lowered before anything is
// checked.
bool fallar_asignacion = false;
}  // namespace

// The list allocates its nodes with the non-throwing new; this one can be told to fail.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (fallar_asignacion) {
    return nullptr;
  }
  // The memory comes from the ordinary throwing form, so the matching ordinary delete can release
  // it. This function is noexcept, so a bad_alloc that got out would end the program; it becomes
  // the null that callers of the non-throwing form expect.
  try {
    return ::operator new(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace {

// Reads by walking the list's own cursor, so it leaves the cursor past the end. Anything a test
// wants to know about the cursor has to be checked before this call.
std::vector<int> contenido(Lista<int>& l) {
  std::vector<int> v;
  l.ir_primero();
  int x = 0;
  while (l.obtener(x)) {
    v.push_back(x);
    l.avanzar();
  }
  return v;
}

TEST(Lista, NewListIsEmptyEverywhere) {
  Lista<int> l;
  // The 7 is a marker: finding it unchanged below shows that a failed obtener leaves its argument
  // alone.
  int x = 7;
  EXPECT_EQ(l.cantidad(), 0);
  EXPECT_TRUE(l.fin());
  EXPECT_EQ(l.actual(), nullptr);
  EXPECT_FALSE(l.obtener(x));
  EXPECT_EQ(x, 7);
  EXPECT_FALSE(l.avanzar());
  EXPECT_FALSE(l.eliminar());
  l.ir_ultimo();
  EXPECT_TRUE(l.fin());
}

enum class Op { kAppend, kDespues, kAntes, kPrimero, kUltimo, kAvanzar, kEliminar };

struct Paso {
  Op op;
  // Read only by the three inserting operations; the table's other steps carry a 0 that nothing
  // looks at.
  int valor;
};

struct Caso {
  const char* nombre;
  std::vector<Paso> pasos;
  std::vector<int> esperado;
  // When true, the row's last number is not compared, since there is no element to compare it
  // with.
  bool cursor_en_fin;
  int actual;  // element under the cursor when not at the end
};

void aplicar(Lista<int>& l, const Paso& p) {
  switch (p.op) {
    case Op::kAppend:
      // Inserting after an element leaves the cursor on it, so an append ends on the previous
      // last. Appending 1, 2, 3 finishes with the cursor on 2, as the first row expects.
      l.ir_ultimo();
      l.insertar_despues(p.valor);
      break;
    case Op::kDespues:
      l.insertar_despues(p.valor);
      break;
    case Op::kAntes:
      l.insertar_antes(p.valor);
      break;
    case Op::kPrimero:
      l.ir_primero();
      break;
    case Op::kUltimo:
      l.ir_ultimo();
      break;
    case Op::kAvanzar:
      l.avanzar();
      break;
    case Op::kEliminar:
      l.eliminar();
      break;
  }
}

TEST(Lista, LinkOrderAndCursorTable) {
  using O = Op;
  // Rows that insert without moving first work with the cursor past the end throughout. There,
  // inserting after puts the value at the front, giving 1, then 2 1, then 3 2 1, while inserting
  // before puts it at the back.
  const Caso casos[] = {
      {"append keeps order",
       {{O::kAppend, 1}, {O::kAppend, 2}, {O::kAppend, 3}},
       {1, 2, 3},
       false,
       2},
      {"after at the sentinel reverses",
       {{O::kDespues, 1}, {O::kDespues, 2}, {O::kDespues, 3}},
       {3, 2, 1},
       true,
       0},
      {"before at the sentinel appends",
       {{O::kAntes, 1}, {O::kAntes, 2}, {O::kAntes, 3}},
       {1, 2, 3},
       true,
       0},
      {"before an element leaves the cursor on it",
       {{O::kAntes, 1}, {O::kAntes, 3}, {O::kUltimo, 0}, {O::kAntes, 2}},
       {1, 2, 3},
       false,
       3},
      {"after an element leaves the cursor on it",
       {{O::kAntes, 1}, {O::kAntes, 3}, {O::kPrimero, 0}, {O::kDespues, 2}},
       {1, 2, 3},
       false,
       1},
      {"removing the middle moves to the follower",
       {{O::kAntes, 1},
        {O::kAntes, 2},
        {O::kAntes, 3},
        {O::kPrimero, 0},
        {O::kAvanzar, 0},
        {O::kEliminar, 0}},
       {1, 3},
       false,
       3},
      {"removing the last moves past the end",
       {{O::kAntes, 1}, {O::kAntes, 2}, {O::kUltimo, 0}, {O::kEliminar, 0}},
       {1},
       true,
       0},
      {"removing the first",
       {{O::kAntes, 1}, {O::kAntes, 2}, {O::kPrimero, 0}, {O::kEliminar, 0}},
       {2},
       false,
       2},
      {"advancing from the last lands past the end",
       {{O::kAntes, 1}, {O::kAntes, 2}, {O::kUltimo, 0}, {O::kAvanzar, 0}},
       {1, 2},
       true,
       0},
  };
  for (const Caso& c : casos) {
    Lista<int> l;
    for (const Paso& p : c.pasos) {
      aplicar(l, p);
    }
    EXPECT_EQ(l.fin(), c.cursor_en_fin) << c.nombre;
    if (!c.cursor_en_fin) {
      // Stops the test here on null, because the next line dereferences the pointer.
      ASSERT_NE(l.actual(), nullptr) << c.nombre;
      EXPECT_EQ(*l.actual(), c.actual) << c.nombre;
    }
    EXPECT_EQ(l.cantidad(), static_cast<int>(c.esperado.size())) << c.nombre;
    EXPECT_EQ(contenido(l), c.esperado) << c.nombre;
  }
}

TEST(Lista, AdvancingPastTheEndStops) {
  Lista<int> l;
  l.insertar_antes(1);
  l.ir_ultimo();
  // Stepping off the only element still counts as a move and returns true; only the next call,
  // already past the end, returns false.
  EXPECT_TRUE(l.avanzar());
  EXPECT_TRUE(l.fin());
  EXPECT_FALSE(l.avanzar());
  EXPECT_TRUE(l.fin());
}

TEST(Lista, GoingBackFromTheLastVisitsEveryElementNewestFirst) {
  Lista<int> l;
  for (int i = 1; i <= 4; ++i) {
    l.insertar_antes(i);
  }
  std::vector<int> vistos;
  // Stepping back from the first element also lands past the end, so fin() ends a walk in either
  // direction.
  for (l.ir_ultimo(); !l.fin(); l.retroceder()) {
    vistos.push_back(*l.actual());
  }
  EXPECT_EQ(vistos, (std::vector<int>{4, 3, 2, 1}));
  // Past the end it stays there.
  EXPECT_FALSE(l.retroceder());
  EXPECT_TRUE(l.fin());
  EXPECT_EQ(l.cantidad(), 4);
}

TEST(Lista, RemovalDuringAWalkSkipsTheFollower) {
  Lista<int> l;
  for (int i = 1; i <= 5; ++i) {
    l.insertar_antes(i);
  }
  std::vector<int> vistos;
  l.ir_primero();
  while (!l.fin()) {
    vistos.push_back(*l.actual());
    if (*l.actual() == 2) {
      l.eliminar();  // the cursor already stands on 3
    }
    // Runs after a removal too: with 2 gone the cursor goes from 3 to 4, so 3 stays in the list
    // but is never visited.
    l.avanzar();
  }
  EXPECT_EQ(vistos, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(contenido(l), (std::vector<int>{1, 3, 4, 5}));
}

TEST(Lista, VaciarEmptiesAndTheListStaysUsable) {
  for (int n : {0, 1, 7}) {
    Lista<int> l;
    for (int i = 0; i < n; ++i) {
      l.insertar_antes(i);
    }
    // Puts the cursor on an element about to be removed, so vaciar has to move it past the end as
    // well.
    l.ir_primero();
    l.vaciar();
    EXPECT_EQ(l.cantidad(), 0);
    EXPECT_TRUE(l.fin());
    l.insertar_antes(42);
    EXPECT_EQ(contenido(l), std::vector<int>{42});
  }
}

TEST(Lista, ActualChangesInPlaceObtenerCopies) {
  Lista<Cuerpo> l;
  l.insertar_antes(Cuerpo(1, 2, 3, 0.0f, 0.0f));
  l.ir_primero();
  // Writes through the pointer into the stored element, whereas obtener below fills a separate
  // object whose changes never reach the list.
  l.actual()->posicion = Vector(9, 9);
  Cuerpo copia;
  ASSERT_TRUE(l.obtener(copia));
  copia.posicion = Vector(5, 5);
  l.ir_primero();
  EXPECT_EQ(l.actual()->posicion, Vector(9, 9));
}

TEST(Lista, FailedAllocationLeavesTheListAsItWas) {
  Lista<int> l;
  l.insertar_antes(1);
  l.insertar_antes(2);
  l.ir_primero();
  fallar_asignacion = true;
  // Results are kept in variables and checked once the flag is down, so the test framework's own
  // allocations are not made to fail.
  const bool despues = l.insertar_despues(9);
  const bool antes = l.insertar_antes(9);
  fallar_asignacion = false;
  EXPECT_FALSE(despues);
  EXPECT_FALSE(antes);
  EXPECT_EQ(l.cantidad(), 2);
  EXPECT_EQ(*l.actual(), 1);
  EXPECT_EQ(contenido(l), (std::vector<int>{1, 2}));
  l.ir_ultimo();
  l.avanzar();
  l.ir_ultimo();
  EXPECT_EQ(*l.actual(), 2);  // the backward links are intact too
}

static_assert(!std::is_copy_constructible_v<Lista<int>>, "a copy would share the nodes");
static_assert(!std::is_copy_assignable_v<Lista<int>>, "an assignment would share the nodes");

}  // namespace
