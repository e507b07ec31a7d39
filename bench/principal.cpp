// principal - runs the benchmarks and prints each figure next to its baseline, with the ratio
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kSufijoBase = "/base";

// The subject a baseline is measured against: "disco/base/50" is the baseline of "disco/50".
std::string sujeto_de(const std::string& nombre) {
  const std::string::size_type i = nombre.find(kSufijoBase);
  if (i == std::string::npos) {
    return {};
  }
  const std::string::size_type fin = i + std::string(kSufijoBase).size();
  if (fin != nombre.size() && nombre[fin] != '/') {
    return {};
  }
  return nombre.substr(0, i) + nombre.substr(fin);
}

// Prints what the console reporter prints, then a table of subject / baseline ratios.
// The median is used when repetitions give one.
class ReporteConBase : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool mediana = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !mediana)) {
        continue;
      }
      std::string nombre = run.run_name.str();
      if (mediana || !medianas_.count(nombre)) {
        tiempos_[nombre] = run.GetAdjustedCPUTime();
        if (mediana) {
          medianas_[nombre] = true;
        }
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-40s %14s %14s %8s\n", "benchmark", "time", "baseline", "ratio");
    for (const auto& [base, tb] : tiempos_) {
      const auto sujeto = tiempos_.find(sujeto_de(base));
      if (sujeto == tiempos_.end()) {
        continue;
      }
      const double t = sujeto->second;
      std::printf("%-40s %14.1f %14.1f %8.2f\n", sujeto->first.c_str(), t, tb, t / tb);
    }
    std::fflush(stdout);
  }

 private:
  std::map<std::string, double> tiempos_;
  std::map<std::string, bool> medianas_;
};

}  // namespace

int main(int argc, char** argv) {
  // The benchmarks draw off screen; without a display SDL 1.2 would fall back to terminal art.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  ReporteConBase reporte;
  benchmark::RunSpecifiedBenchmarks(&reporte);
  benchmark::Shutdown();
  return 0;
}
