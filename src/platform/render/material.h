#pragma once

#include "platform/render/shader.h"

namespace cw {

/// A shader with values for its uniforms. Copy one to change it alone. Setting a property allocates only the first
/// time, and one that the shader lacks is ignored. Colours reach the shader as they are displayed (sRGB).
class Material {
public:
    explicit Material(Asset<Shader> shader) : m_shader(std::move(shader)) {}

    /// "materials/NAME.yaml".
    static Result<Asset<Material>> Load(std::string_view name);
    /// A map of `shader` or `base` (a material to start from), `queue`, and properties by name.
    static Asset<Material> FromData(const DataNode& node);
    /// Throws when there is no such shader.
    static Asset<Material> WithShader(std::string_view shaderName);

    const Asset<Shader>& GetShader() const { return m_shader; }
    void SetShader(Asset<Shader> shader) { m_shader = std::move(shader); }
    /// The shader's unless one has been set.
    int Queue() const { return m_queue.value_or(m_shader->Source().queue); }
    void SetQueue(int queue) { m_queue = queue; }

    /// Serves `int` and `bool` uniforms too.
    void SetFloat(PropertyId id, float value) { m_properties.Set(id, Vec4(value)); }
    void SetVector(PropertyId id, Vec4 value) { m_properties.Set(id, value); }
    void SetColor(PropertyId id, Color value) { m_properties.Set(id, value.Rgba()); }
    void SetMatrix(PropertyId id, const Mat4& value) { m_properties.Set(id, value); }
    /// Null stands for the shader's default, or else white.
    void SetTexture(PropertyId id, Asset<Texture> value) { m_properties.Set(id, std::move(value)); }

    // What was set, or else the shader's default, or else zero.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Vec4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const { return Color::From(GetVector(id)); }
    Mat4 GetMatrix(PropertyId id) const;
    const Asset<Texture>& GetTexture(PropertyId id) const;

    /// The `LeftOut` flags that hold for the values of this material, among those that its shader can leave out.
    unsigned LeftOut() const;
    /// The packed form of "_MainTex" where it holds "_BumpMap" too, or null.
    const PackedSurface* Packed() const;

private:
    template <class T>
    const T* Find(PropertyId id) const;

    Asset<Shader> m_shader;
    std::optional<int> m_queue;
    PropertySet m_properties;
};

}  // namespace cw
