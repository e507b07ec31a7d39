// lista - circular doubly linked list with a sentinel and one cursor
#pragma once

#include <cstdint>
#include <new>

template <typename T>
struct Nodo {
  T dato;               ///< the element, held by value
  Nodo* sig = nullptr;  ///< next node
  Nodo* ant = nullptr;  ///< previous node
};

/// Every traversal, insertion and removal goes through the one cursor.
template <typename T>
class Lista {
 public:
  Lista();
  ~Lista();
  // A copy would share the nodes and free them twice.
  Lista(const Lista&) = delete;
  Lista& operator=(const Lista&) = delete;

  /// Inserts a copy of e after the cursor's node; false, list unchanged, when out of memory.
  bool insertar_despues(T e);
  /// Inserts a copy of e before the cursor's node; false, list unchanged, when out of memory.
  bool insertar_antes(T e);
  /// Removes the element at the cursor and moves the cursor to the next node.
  bool eliminar();
  /// Removes every element, first to last.
  void vaciar();
  void ir_primero() { cursor = centinela->sig; }
  void ir_ultimo() { cursor = centinela->ant; }
  /// One node forward; false, cursor unmoved, when already past the end.
  bool avanzar();
  /// One node back; false, cursor unmoved, when already past the end. From the first node it
  /// goes past the end.
  bool retroceder();
  /// True when the cursor is past the end.
  bool fin() const { return cursor == centinela; }
  /// The element at the cursor, changeable in place; null past the end.
  T* actual() { return fin() ? nullptr : &cursor->dato; }
  /// Copies the element at the cursor into out; false, out untouched, past the end.
  bool obtener(T& out) const;
  std::int32_t cantidad() const { return num; }

 private:
  Nodo<T>* nuevo_nodo(const T& e);

  std::int32_t num = 0;
  Nodo<T>* centinela;
  Nodo<T>* cursor;
};

template <typename T>
Lista<T>::Lista() : centinela(new Nodo<T>()), cursor(centinela) {
  centinela->sig = centinela;
  centinela->ant = centinela;
}

template <typename T>
Lista<T>::~Lista() {
  vaciar();
  delete centinela;
}

template <typename T>
Nodo<T>* Lista<T>::nuevo_nodo(const T& e) {
  Nodo<T>* n = new (std::nothrow) Nodo<T>();
  if (n != nullptr) {
    n->dato = e;
  }
  return n;
}

template <typename T>
bool Lista<T>::insertar_despues(T e) {
  Nodo<T>* n = nuevo_nodo(e);
  if (n == nullptr) {
    return false;
  }
  n->sig = cursor->sig;
  n->ant = cursor;
  cursor->sig->ant = n;
  cursor->sig = n;
  ++num;
  return true;
}

template <typename T>
bool Lista<T>::insertar_antes(T e) {
  Nodo<T>* n = nuevo_nodo(e);
  if (n == nullptr) {
    return false;
  }
  n->sig = cursor;
  n->ant = cursor->ant;
  cursor->ant->sig = n;
  cursor->ant = n;
  ++num;
  return true;
}

template <typename T>
bool Lista<T>::eliminar() {
  if (fin()) {
    return false;
  }
  Nodo<T>* n = cursor;
  n->sig->ant = n->ant;
  n->ant->sig = n->sig;
  cursor = n->sig;
  delete n;
  --num;
  return true;
}

template <typename T>
void Lista<T>::vaciar() {
  ir_primero();
  while (eliminar()) {
  }
}

template <typename T>
bool Lista<T>::avanzar() {
  if (fin()) {
    return false;
  }
  cursor = cursor->sig;
  return true;
}

template <typename T>
bool Lista<T>::retroceder() {
  if (fin()) {
    return false;
  }
  cursor = cursor->ant;
  return true;
}

template <typename T>
bool Lista<T>::obtener(T& out) const {
  if (fin()) {
    return false;
  }
  out = cursor->dato;
  return true;
}
