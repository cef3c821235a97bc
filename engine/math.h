// The scene maths: single-precision vectors, quaternions, 4x4 matrices, rectangles and axis-aligned
// bounds, with the engine's conventions. Euler angles are in degrees and applied about z, then x,
// then y; read back they lie in 0..360. Matrices are column vectors multiplied on the right
// (m * point). Plain values; thread-safe as any struct.
#pragma once

#include <algorithm>
#include <cmath>

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// The vector types are plain aggregates that start at zero and are passed by value; the operators
// return new values.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // The divisor is not checked: with s at 0 the result holds infinities or NaN, so callers that
  // may have a zero must test first.
  friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  // Compares exactly, with no tolerance: two results that differ in the last bit are unequal, and
  // a vector holding NaN is not equal to itself.
  friend bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing lengths or testing for zero: (3, 4) gives 25 here
  // and 5 from magnitude.
  float sqrMagnitude() const { return x * x + y * y; }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // A t outside 0..1 stops at the nearer end instead of running past it.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 zero() { return {}; }
  static Vector2 one() { return {1.0f, 1.0f}; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  friend bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit length, or zero for a (near) zero vector.
  Vector3 normalized() const {
    // Lengths up to 0.00001 give exact zero, which LookRotation and AngleAxis rely on when they
    // test for a missing direction. A NaN length fails the comparison as well and gives zero.
    const float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3{};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    // Swapping the arguments negates the result. Here right x up = forward: (1, 0, 0) with (0, 1,
    // 0) gives (0, 0, 1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
  // A t beyond 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15 on that axis.
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Min(Vector3 a, Vector3 b) {
    // Works on each component alone, so the result can be neither input: (1, 5, 0) and (3, 2, 0)
    // give (1, 2, 0). Bounds builds its corners this way.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }
  static Vector3 zero() { return {}; }
  static Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
};

// Drops z, so a trip through Vector2 and back returns with z at 0.
inline Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
inline Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }

// w starts at 0, so a point must be given w = 1 to pick up a matrix's translation, as
// MultiplyPoint does.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  friend Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  static Vector4 zero() { return {}; }
};

// A rotation by an angle about a unit axis: x, y and z hold the axis times the sine of half the
// angle, w the cosine of that half. The default is the identity, not all zeros. Rotation formulas
// here expect unit length, which the aggregate itself does not enforce.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static Quaternion identity() { return {}; }
  // Compares components, not rotations: q and -q turn a vector the same way but are unequal here,
  // while Angle gives about 0 for them.
  friend bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }

  // Composition: (a * b) applies b first, then a.
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates a point.
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    // The identity hands v back unchanged, bit for bit, and skips the arithmetic.
    if (q.isIdentity()) return v;
    const Vector3 u{q.x, q.y, q.z};
    // A shorter form of q * v * inverse(q) that holds for unit q. For a quarter turn about z and v
    // = (1, 0, 0), t is (0, 1.414, 0), the first two terms sum to (1, 1, 0), and the last cross
    // adds (-1, 0, 0), giving (0, 1, 0).
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion Inverse(Quaternion q) {
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length; for a unit one it only flips the signs of x, y and z.
    const float n = Dot(q, q);
    if (n <= 0.0f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  Quaternion normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    // Written as a negated comparison so that a NaN length also ends in the identity.
    if (!(n > 1e-8f)) return identity();
    return {x / n, y / n, z / n, w / n};
  }
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 a = axis.normalized();
    if (a.sqrMagnitude() == 0.0f) return identity();
    // Rotating a vector uses the quaternion on both sides, so each side carries half the angle: 90
    // degrees about z gives z = w = 0.7071.
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
  }
  // Rotation about z, then x, then y, in degrees.
  static Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first, so this order is the z, x, y convention that eulerAngles
    // undoes; reordering the factors would break that round trip.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // The Euler angles of this rotation, each in 0..360.
  Vector3 eulerAngles() const;

  // Rotation whose forward (z) looks along `forward` with `up` as near up as it can be; a zero
  // forward gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Angle between two rotations in degrees.
  static float Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation and keeps the angle within 0..180. The
    // upper limit guards acos, which gives NaN for a dot product rounded just above 1.
    const float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
  }
};

// A 4x4 matrix stored by column: m[column][row].
struct Matrix4x4 {
  // Each inner brace is a column, so the translation sits in m[3][0..2]. The default is the
  // identity, which lets Translate, Scale and Rotate set only the elements they change.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 zero() {
    Matrix4x4 r;
    // A new matrix starts as the identity, so its diagonal has to be cleared.
    for (auto& c : r.m) std::fill(c, c + 4, 0.0f);
    return r;
  }
  // Element at row, column.
  float Get(int row, int column) const { return m[column][row]; }
  // Takes the row first although storage is column first: Set(0, 3, v) writes m[3][0], the x
  // translation.
  void Set(int row, int column, float value) { m[column][row] = value; }

  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  Vector4 operator*(Vector4 v) const;
  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform of a point (the last row taken as 0 0 0 1).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // For directions: the translation column is left out, but scale still applies, so the length may
  // change.
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 transpose() const;
  // The inverse; a singular matrix gives the zero matrix.
  Matrix4x4 inverse() const;
  float determinant() const;
  // Columns 0 to 2 are the transformed axes and column 3 is the translation; the index is not
  // checked.
  Vector3 GetColumn3(int column) const { return {m[column][0], m[column][1], m[column][2]}; }
};

// An axis-aligned rectangle: x, y is its minimum corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // The corners are not put in order: an xmin above xmax gives a negative width, which the
  // accessors below allow for.
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  // Taking the smaller edge keeps a negative size usable: x = 10 with width -4 spans 6 to 10.
  float xMin() const { return std::min(x, x + width); }
  float yMin() const { return std::min(y, y + height); }
  float xMax() const { return std::max(x, x + width); }
  float yMax() const { return std::max(y, y + height); }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  // The minimum edges are inside and the maximum edges outside, so a point on the edge shared by
  // two adjoining rectangles belongs to one of them, and an empty rectangle contains nothing.
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool Overlaps(const Rect& o) const {
    // Strict comparisons: rectangles that only touch along an edge do not overlap.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // Compares the stored fields, so x = 10 with width -4 differs from x = 6 with width 4 though
  // both cover the same span.
  friend bool operator==(const Rect&, const Rect&) = default;
};

// An axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  // Gives a zero-size box at the origin, not an empty one: encapsulating points into it keeps the
  // origin inside. To enclose just a set of points, start from the first of them.
  Bounds() = default;
  // Takes the full size and stores half: a size of (2, 4, 6) gives extents of (1, 2, 3).
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  void SetSize(Vector3 size) { extents = size * 0.5f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    // The extents come first because the centre is derived from them. For 2 to 6 on an axis they
    // are 2, and the centre is 4.
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    // Two opposite corners are enough, since both boxes are axis-aligned.
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // The amount is added to the full size, half on each side: 2 moves each face out by 1. The
  // centre stays put, and a negative amount shrinks the box.
  void Expand(float amount) { extents = extents + Vector3{amount, amount, amount} * 0.5f; }
  bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    // Points on any face count as inside, unlike Rect::Contains, so a zero-size box contains its
    // own centre.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& b) const {
    const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    // The boxes meet when their ranges meet on all three axes; touching faces count, unlike in
    // Rect::Overlaps.
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z &&
           hi.z >= blo.z;
  }
  friend bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

namespace Mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is clamped, so the result does not run past either end: from 10 to 20, t = 2 gives 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Float to int cut toward zero; NaN gives 0, out-of-range values the int limits.
int ToIntClamped(float value);
// The shortest signed difference between two angles in degrees, in -180..180.
float DeltaAngle(float current, float target);
// Wraps an angle in degrees into 0..360.
float Repeat360(float degrees);
}  // namespace Mathf
