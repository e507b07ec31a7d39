// captura - collecting what the program writes to std::cout
#pragma once

#include <iostream>
#include <sstream>
#include <string>

/// Redirects std::cout into a string for as long as it lives.
class CapturaCout {
 public:
  CapturaCout() : previo_(std::cout.rdbuf(texto_.rdbuf())) {}
  ~CapturaCout() { std::cout.rdbuf(previo_); }
  CapturaCout(const CapturaCout&) = delete;
  CapturaCout& operator=(const CapturaCout&) = delete;

  std::string texto() const { return texto_.str(); }

 private:
  std::ostringstream texto_;
  std::streambuf* previo_;
};
