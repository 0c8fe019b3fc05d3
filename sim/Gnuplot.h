#pragma once
#include <string>
#include <vector>

namespace pelloran::sim {

// One gnuplot script, named by the image it draws ("balance.svg").
struct GnuplotJob {
  std::string image;
  std::string script;
};

// Whether a gnuplot is on the PATH.
bool HasGnuplot();

// Runs each job's script with gnuplot inside dir (file names in the scripts are relative to it), at most
// `parallel` processes at a time. Returns one line for each image that was not drawn, naming it with what
// gnuplot said; that image's script and gnuplot's messages stay in dir as IMAGE.gp and IMAGE.log.
std::vector<std::string> RunGnuplot(const std::string& dir, const std::vector<GnuplotJob>& jobs, int parallel);

}  // namespace pelloran::sim
