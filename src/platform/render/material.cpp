/*
 * Reads materials from data and answers what value a property has. A look-up tries the material's
 * own values first and then the defaults in its shader's source. The same look-ups decide which
 * parts of the shader can be left out because the current values give them no effect, so that
 * answer changes with the properties.
 */
#include "platform/render/material.h"

#include "platform/scene/decode.h"

namespace cw {

Result<Asset<Material>> Material::Load(std::string_view name) {
    const Result<DataNode> file = World::Current().Files().ReadData(fmt::format("materials/{}.yaml", name));
    if (!file) return file.GetError();
    return CatchDataErrors([&] { return FromData(*file); });
}

Asset<Material> Material::FromData(const DataNode& node) {
    const DataNode* base = node.Find("base");
    for (const DataNode& entry : node.Entries()) {
        // In YAML an unquoted # after a space starts a comment, so a colour written that way
        // arrives as no value at all.
        if (entry.IsNull()) entry.Fail(fmt::format("'{}' has no value; a colour needs quotes", entry.Key()));
    }
    // The base is copied, shader, queue and properties, so that changes here do not reach other
    // users of it.
    const auto material = base ? std::make_shared<Material>(*Decode<Asset<Material>>(*base)) : WithShader("standard");
    if (const DataNode* shader = node.Find("shader")) material->SetShader(Decode<Asset<Shader>>(*shader));
    if (const DataNode* queue = node.Find("queue")) material->SetQueue(RenderQueue::FromData(*queue));
    // Taken after the shader is settled, because the names below are checked against the one that
    // will be used. Properties copied from the base are not checked again.
    const ShaderSource& source = material->GetShader()->Source();
    for (const DataNode& entry : node.Entries()) {
        if (entry.Key() == "base" || entry.Key() == "shader" || entry.Key() == "queue") continue;
        if (!source.Mentions(entry.Key())) entry.Fail(fmt::format("{} has no '{}'", source.files.front(), entry.Key()));
        material->m_properties.Set(entry.Key(), ReadPropertyValue(entry));
    }
    return material;
}

Asset<Material> Material::WithShader(std::string_view shaderName) {
    return std::make_shared<Material>(*LoadAsset<Shader>(shaderName));
}

template <class T>
const T* Material::Find(PropertyId id) const {
    // `std::get_if` gives null for a missing value as well as for one of another type, so either
    // falls through to the shader's default.
    const T* own = std::get_if<T>(m_properties.Find(id));
    if constexpr (std::is_same_v<T, Asset<Texture>>) {
        // A texture that was set to null counts as not set.
        if (own && !*own) own = nullptr;
    }
    return own ? own : std::get_if<T>(m_shader->Source().defaults.Find(id));
}

Vec4 Material::GetVector(PropertyId id) const {
    const Vec4* value = Find<Vec4>(id);
    return value ? *value : Vec4(0);
}

Mat4 Material::GetMatrix(PropertyId id) const {
    const Mat4* value = Find<Mat4>(id);
    return value ? *value : Mat4(0);
}

const Asset<Texture>& Material::GetTexture(PropertyId id) const {
    static const Asset<Texture> none;
    const Asset<Texture>* value = Find<Asset<Texture>>(id);
    return value ? *value : none;
}

unsigned Material::LeftOut() const {
    const unsigned omittable = m_shader->Omittable();
    if (!omittable) return 0;
    static const PropertyId grime("_Grime"), emission("_Emission"), emissionColor("_EmissionColor"),
        mainTexture("_MainTex"), relief("_BumpMap"), stars("_Stars");
    const auto isOnly = [this](PropertyId id, Color color) {
        const Asset<Texture>& texture = GetTexture(id);
        return texture && texture->OnlyColor() == color;
    };
    unsigned leftOut = 0;
    if (GetFloat(grime) == 0) leftOut |= LeftOut::Grime;
    // Black emits nothing whatever its strength; alpha is ignored.
    if (GetFloat(emission) == 0 || Vec3(GetVector(emissionColor)) == Vec3(0)) leftOut |= LeftOut::Emission;
    if (!GetTexture(mainTexture) || isOnly(mainTexture, Color::White)) leftOut |= LeftOut::MainTexture;
    // A missing relief texture does not count as flat, unlike a missing main texture, which counts
    // as white.
    if (isOnly(relief, Texture::Flat)) leftOut |= LeftOut::Relief;
    if (GetFloat(stars) == 0) leftOut |= LeftOut::Stars;
    // Needs the flags above: sharing one look-up is worth something only while both textures are
    // still in use.
    if (!(leftOut & (LeftOut::MainTexture | LeftOut::Relief)) && Packed()) leftOut |= LeftOut::SecondLookUp;
    return leftOut & omittable;
}

const PackedSurface* Material::Packed() const {
    static const PropertyId mainTexture("_MainTex"), relief("_BumpMap");
    const Asset<Texture>& texture = GetTexture(mainTexture);
    const PackedSurface* packed = texture ? texture->Packed().get() : nullptr;
    // The packed form was made with one particular relief texture, so it does not serve a material
    // that pairs the main texture with another.
    return packed && packed->relief == GetTexture(relief) ? packed : nullptr;
}

}  // namespace cw
