/*
 * Builds 4x4 transforms and applies them to column vectors, so in a product the right-hand factor
 * acts first. Each builder starts from the identity that a default matrix holds and overwrites
 * just the entries it needs. TRS and View chain the simple builders through the matrix product,
 * while point and vector transforms share the Vec4 product and differ in the w they pass.
 */
#include "engine/core/Mat4.h"

namespace Engine {

Mat4 Mat4::Translate(Vec3 t) {
    Mat4 r;
    // Column 3 is multiplied by w, so the offset moves points (w = 1) and leaves directions (w =
    // 0) alone.
    r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
    return r;
}

Mat4 Mat4::Rotate(Quat q) {
    Mat4 r;
    // Each column is where one axis lands, so rotating the three unit axes gives the whole 3x3
    // part. q must have unit length, as the quaternion product does not normalize.
    Vec3 cx = q * Vec3::Right(), cy = q * Vec3::Up(), cz = q * Vec3::Forward();
    r.m[0][0] = cx.x; r.m[0][1] = cx.y; r.m[0][2] = cx.z;
    r.m[1][0] = cy.x; r.m[1][1] = cy.y; r.m[1][2] = cy.z;
    r.m[2][0] = cz.x; r.m[2][1] = cz.y; r.m[2][2] = cz.z;
    return r;
}

// With scale 2, no rotation and offset 5 along x, x = 1 becomes 7, not 12.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) { return Translate(t) * Rotate(r) * Scale(s); }

// Maps z = -n to -1 and z = -f to 1. Opposite bounds must differ, or the divisions have a zero
// divisor.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.m[0][0] = 2.0f / (r - l);
    o.m[1][1] = 2.0f / (t - b);
    o.m[2][2] = -2.0f / (f - n);
    o.m[3][0] = -(r + l) / (r - l);
    o.m[3][1] = -(t + b) / (t - b);
    o.m[3][2] = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
    Mat4 p;
    float k = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    p.m[0][0] = k / aspect;
    p.m[1][1] = k;
    p.m[2][2] = -(f + n) / (f - n);
    // Makes the resulting w equal to -z, so the later divide by w shrinks distant points.
    p.m[2][3] = -1.0f;
    // For n = 1 and f = 3 the z terms are -2 and -3: z = -3 gives 6 - 3 = 3, and divided by w = 3
    // that is 1.
    p.m[3][2] = -2.0f * f * n / (f - n);
    // Clears the identity's 1, which would otherwise be added to w.
    p.m[3][3] = 0.0f;
    return p;
}

Mat4 Mat4::View(Vec3 eye, Quat rotation) {
    // The camera looks along its +z while GL looks along -z: flip z after the inverse transform.
    Mat4 flip = Scale({1, 1, -1});
    // The eye moves to the origin before the rotation, which turns about the origin. Inverse()
    // just negates x, y and z, so the rotation must be of unit length.
    return flip * Rotate(rotation.Inverse()) * Translate(-eye);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4(p, 1.0f);
    // Affine matrices keep w at 1 and skip the divide; a w of 0 has no finite point, so the
    // undivided xyz is returned.
    return r.w != 0.0f && r.w != 1.0f ? r.XYZ() / r.w : r.XYZ();
}

Vec3 Mat4::MultiplyVector(Vec3 v) const { return (*this * Vec4(v, 0.0f)).XYZ(); }

// Divides the signed cofactors by the determinant. For Scale({2, 4, 5}), inv[0] is 20 and det is
// 40, giving 0.5.
Mat4 Mat4::Inverse() const {
    const float* a = Data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A determinant of exactly zero yields the identity, with no signal to the caller.
    if (det == 0.0f) return r;
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
    return r;
}

}  // namespace Engine
