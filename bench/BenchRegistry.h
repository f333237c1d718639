// Each group of benchmarks registers itself here at start-up, once its inputs
// are found; a group whose inputs are missing says so and registers nothing.
#pragma once

void RegisterLh5Benchmarks();
void RegisterBlowfishBenchmarks();
void RegisterLookupBenchmarks();
