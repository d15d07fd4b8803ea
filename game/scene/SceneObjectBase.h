#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/SceneObjectType.h"
#include "game/data/SceneObjectEntity.h"

/// A pooled scene object that knows its kind and its row of the scene object table.
class SceneObjectBase : public Engine::Behaviour {
public:
    float Length = 0.0f;

    virtual void Init(SceneObjectType type);
    /// The row's width; 0 without a row.
    virtual float GetLength() const;
    virtual float GetHalfLength() const;
    int32_t GetScore() const;
    /// Hands its own object back to the pool.
    virtual void Recycle();

    SceneObjectType Type() const { return m_Type; }
    const Common::Data::SceneObjectEntity* Entity() const { return m_Entity; }

    static void Describe(Engine::TypeBuilder<SceneObjectBase>& b);

protected:
    /// Rows live in the static data for the whole process.
    const Common::Data::SceneObjectEntity* m_Entity = nullptr;
    SceneObjectType m_Type = SceneObjectType::LauncherObject;
};
