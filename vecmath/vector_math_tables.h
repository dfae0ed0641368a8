#pragma once

class _Vector3MathFunctions;
class _Vector4MathFunctions;

// The one 3-vector table object and the one 4-vector table object (plain or SSE), both in
// host-allocated memory, kept while the library is loaded; null until built, after they are
// released, or when the host allocator gave no block.
extern _Vector3MathFunctions* Vector3Math;
extern _Vector4MathFunctions* Vector4Math;

// Builds the 3- and 4-component vector math table objects. Called by the library's load
// once host build detection has filled the allocator entries and the SSE flag entry; the
// 4-vector table is the SSE one when the host's flag byte is non-zero.
void Build_Vector_Math_Tables();

// Gives both table objects back to the host allocator and sets the pointers to null; the
// library calls it when it is unloaded. Nothing outside the library holds the objects, and
// their virtual tables live in its image, which goes with it.
void Release_Vector_Math_Tables();
