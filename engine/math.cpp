/*
 * Converts rotations between quaternions, Euler angles and matrices, blends them, and multiplies
 * and inverts matrices. The conversions lean on each other: eulerAngles reads its angles from the
 * elements Rotate produces, and LookRotation builds three axes and turns them into a quaternion.
 * Matrices are stored column first, while Get, Set and the flat arrays of the inverse count by
 * row, so indices must be read with that in mind. Angle results go through one wrapping helper.
 */
#include "engine/math.h"

#include <cstdint>
#include <limits>

namespace {

float Wrap360(float degrees) {
  // fmod of an infinity is NaN, so non-finite angles are turned into 0 before it.
  if (!std::isfinite(degrees)) return 0.0f;
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (r < 0.0f) r += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 in the addition above; this brings it to 0
  // and keeps 360 itself out of the range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

// ---- Quaternion ------------------------------------------------------------------------------

Vector3 Quaternion::eulerAngles() const {
  // R = Ry * Rx * Rz. Row 1 column 2 of R is -sin(x); x's cosine scales the y and z terms.
  const Quaternion q = normalized();
  const Matrix4x4 r = Matrix4x4::Rotate(q);
  const float m12 = r.Get(1, 2);
  // Rounding can push the element slightly past 1, where asin would give NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Near the poles the cosine of x goes to 0, and with it both arguments of each atan2 below,
  // leaving y and z to rounding noise.
  if (std::fabs(sx) < 0.9999995f) {
    ex = std::asin(sx);
    ey = std::atan2(r.Get(0, 2), r.Get(2, 2));
    ez = std::atan2(r.Get(1, 0), r.Get(1, 1));
  } else {
    // Looking straight up or down: z and y turn about the same axis; z is taken as 0.
    ex = sx > 0 ? 1.5707963267948966f : -1.5707963267948966f;
    // With z at 0 the first column of R is (cos y, 0, -sin y), which gives y without the vanished
    // cosine of x.
    ey = std::atan2(-r.Get(2, 0), r.Get(0, 0));
    ez = 0.0f;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  // The order of the cross product sets the handedness: up (0, 1, 0) with forward (0, 0, 1) gives
  // right (1, 0, 0).
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f) {
    // Up parallel to forward: any right-angled right will do; take the one from the x axis.
    r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
    // The first cross is at right angles to f but depends on the axis picked; the second turns it
    // into that axis's own line. For f = (0, 1, 0), r goes from (0, 0, 1) to (-1, 0, 0), and u
    // below becomes (0, 0, 1).
    r = Vector3::Cross(r, f).normalized();
    if (r.sqrMagnitude() == 0.0f) return identity();
  }
  // f and r are unit length and at right angles, so u needs no normalizing.
  const Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation: r, u, f.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  Quaternion q;
  const float trace = m00 + m11 + m22;
  // Each branch solves first for a component that is well away from zero, since the others are
  // divided by s, four times that component. The identity has trace 3, so s = 4 and w = 1; a half
  // turn about y has trace -1 and takes the m11 branch, again with s = 4 and y = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
  // take the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches 0 and the weights below would divide by it;
  // the straight blend is almost identical there.
  if (d > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  // The blend cuts straight between the two quaternions and is then normalized, so the turning
  // speed is not quite even over t, unlike in Slerp.
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

// ---- Matrix4x4 -------------------------------------------------------------------------------

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4x4 r;
  // These formulas hold for a unit quaternion; the length is not divided out here, which is why
  // eulerAngles normalizes first.
  r.Set(0, 0, 1 - 2 * (y * y + z * z));
  r.Set(0, 1, 2 * (x * y - z * w));
  r.Set(0, 2, 2 * (x * z + y * w));
  r.Set(1, 0, 2 * (x * y + z * w));
  r.Set(1, 1, 1 - 2 * (x * x + z * z));
  r.Set(1, 2, 2 * (y * z - x * w));
  r.Set(2, 0, 2 * (x * z - y * w));
  r.Set(2, 1, 2 * (y * z + x * w));
  r.Set(2, 2, 1 - 2 * (x * x + y * y));
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the three columns of the rotation gives the same result as multiplying by a scale
  // matrix on the right, without a full product.
  for (int row = 0; row < 3; ++row) {
    r.m[0][row] *= s.x;
    r.m[1][row] *= s.y;
    r.m[2][row] *= s.z;
  }
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r = Matrix4x4::zero();
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      // Column c of the result is a applied to column c of b, so a * b applies b first, then a.
      for (int k = 0; k < 4; ++k) sum += a.m[k][row] * b.m[c][k];
      r.m[c][row] = sum;
    }
  }
  return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      if (a.m[c][row] != b.m[c][row]) return false;
    }
  }
  return true;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  const float in[4] = {v.x, v.y, v.z, v.w};
  float out[4] = {0, 0, 0, 0};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) out[row] += m[k][row] * in[k];
  }
  return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
  // With w at 0 there is nothing to divide by, so the undivided x, y and z are returned.
  if (r.w == 0.0f) return {r.x, r.y, r.z};
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
  }
  return r;
}

namespace {
// Cofactor expansion of a 4x4 in row-major form; returns the determinant and fills the inverse.
float Invert(const float a[16], float inv[16]) {
  // The array holds the elements at row * 4 + column. inv receives the cofactors in transposed
  // position, not yet divided by the determinant: inv[4], at row 1 column 0, is the cofactor of
  // a[1], at row 0 column 1.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along row 0, whose cofactors sit in the first column of inv.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
}  // namespace

float Matrix4x4::determinant() const {
  float a[16], inv[16];
  for (int i = 0; i < 16; ++i) a[i] = Get(i / 4, i % 4);
  return Invert(a, inv);
}

Matrix4x4 Matrix4x4::inverse() const {
  float a[16], inv[16];
  for (int i = 0; i < 16; ++i) a[i] = Get(i / 4, i % 4);
  const float det = Invert(a, inv);
  // No tolerance is used, so small scales still invert: 0.001 on each axis has a determinant near
  // 1e-9. An infinite or NaN determinant gives the zero matrix too.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r.Set(i / 4, i % 4, inv[i] / det);
  return r;
}

// ---- Mathf -----------------------------------------------------------------------------------

int Mathf::ToIntClamped(float value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // As a float this constant rounds up to 2147483648, the first value past the int range; the next
  // float below it, 2147483520, still converts.
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int>(value);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which the next line
  // turns into -20. Exactly 180 stays positive.
  float d = Wrap360(target - current);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::Repeat360(float degrees) { return Wrap360(degrees); }
