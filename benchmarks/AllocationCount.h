#pragma once
// How many allocations the benchmark binary has made so far (every operator new).
long long AllocationCount();
