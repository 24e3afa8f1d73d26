// SPDX-License-Identifier: MIT
// The drawdown model: the project's terms and images, evaluated at any points and times (std only).
#include "hydraulics/drawdownmodel.h"

#include "core/floatround.h"
#include "hydraulics/imagewells.h"
#include "hydraulics/projectinput.h"
#include "hydraulics/pumpingterms.h"
#include "hydraulics/solution.h"
#include "hydraulics/superposition.h"
#include "hydraulics/welldrawdown.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace sorvan {

// Turns a project into an immutable shared state and evaluates drawdown from it. The build
// functions fill the state with the project, its extensions and any images, after which resolve()
// derives the superposition; it reads all three, so it has to come last. evaluate() and
// unitResponses() make groups of pumping terms, one per time or one per well, and pass them with
// the superposition to detail::superpose. withAquifer() shares those parts in a new state and
// replaces only what depends on the aquifer numbers. A model without a state, or one that is not
// computable, yields zeros from both evaluations.
AquiferParameters AquiferParameters::of(const ProjectData& data, const ProjectExtensions& extensions)
{
    AquiferParameters p;
    p.transmissivity = data.transmissivity;
    p.storativity = data.storativity;
    p.aquitardK = data.aquitardK;
    p.aquitardThickness = data.aquitardThickness;
    p.horizontalK = data.horizontalK;
    p.verticalK = data.verticalK;
    p.specificYield = data.specificYield;
    p.aquiferThickness = data.aquiferThickness;
    p.aquitardSpecificStorage = extensions.aquitardStorage.specificStorage;
    return p;
}

// aquitardSpecificStorage is not written, because of() takes it from the extensions and not from
// ProjectData.
void AquiferParameters::applyTo(ProjectData& data) const
{
    data.transmissivity = transmissivity;
    data.storativity = storativity;
    data.aquitardK = aquitardK;
    data.aquitardThickness = aquitardThickness;
    data.horizontalK = horizontalK;
    data.verticalK = verticalK;
    data.specificYield = specificYield;
    data.aquiferThickness = aquiferThickness;
}

// superposition.images is a bare pointer into the object that images owns, so the two members must
// be set together and live together.
struct DrawdownModel::State {
    std::shared_ptr<const ProjectData> data;  // without its drawdown grid
    std::shared_ptr<const ProjectExtensions> extensions;
    std::shared_ptr<const ImageSystem> images;
    detail::Superposition superposition;
    bool computable = false;
    // A copy with other aquifer parameters makes its project only when asked for it.
    std::optional<AquiferParameters> changed;
    // A once_flag cannot be copied, so neither can State; withAquifer() therefore carries the
    // members over one by one. Both members are mutable because data() fills them through a const
    // state.
    mutable std::once_flag changedOnce;
    mutable std::unique_ptr<const ProjectData> changedData;

    // Aquifer is constructed from a project, so the superposition starts with one and a null
    // solution until resolve() or withAquifer() sets the rest.
    explicit State(const ProjectData& d) : superposition{nullptr, detail::Aquifer(d), 0, nullptr} {}

    void resolve()
    {
        steady = pumpingTerms(*data, *extensions, 1);
        superposition.solution = solutionFor(*data, *extensions);
        // The solution is looked up first because the aquifer takes it. The storage is assigned
        // afterwards, since replacing the whole aquifer would overwrite it.
        superposition.aquifer = detail::Aquifer(*data, superposition.solution, extensions->wellFunctions.set);
        superposition.aquifer.aquitardSpecificStorage = extensions->aquitardStorage.specificStorage;
        superposition.leakage = detail::leakageFactor(*data);
        superposition.images = images.get();
    }

    // The pumping wells' terms at time 1, for a project without schedules: at any time the
    // same with that time elapsed.
    std::vector<PumpingTerm> steady;

    // Groups follow the order of times. Without schedules, 3 times and 2 steady terms give 6 terms
    // in 3 groups, each pair differing from the others only in elapsed.
    detail::TermGroups termsAt(std::span<const float> times) const
    {
        detail::TermGroups groups;
        groups.first.reserve(times.size() + 1);
        const bool scheduled = !extensions->schedules.empty();
        groups.terms.reserve(times.size() * steady.size());
        for (float t : times) {
            if (scheduled) {
                const std::vector<PumpingTerm> terms = pumpingTerms(*data, *extensions, t);
                groups.terms.insert(groups.terms.end(), terms.begin(), terms.end());
            } else {
                for (PumpingTerm term : steady) {
                    term.elapsed = t;
                    groups.terms.push_back(term);
                }
            }
            // The group is closed even when no term was added, which keeps group n matched to
            // times[n].
            groups.endGroup();
        }
        return groups;
    }
};

namespace {

std::shared_ptr<const ProjectData> withoutGrid(const ProjectData& data)
{
    // The grid is the one large part and no evaluation reads it.
    auto copy = std::make_shared<ProjectData>(data);
    // Swapping with an empty temporary releases the memory; clear() would leave the capacity
    // allocated in every model.
    std::vector<float>().swap(copy->drawdownGrid);
    return copy;
}

} // namespace

DrawdownModel DrawdownModel::buildAsGiven(const ProjectData& data, const ProjectExtensions& extensions,
                                          std::string& problem)
{
    auto state = std::make_shared<State>(data);
    state->data = withoutGrid(data);
    state->extensions = std::make_shared<const ProjectExtensions>(extensions);
    problem.clear();
    if (!extensions.boundaries.empty()) {
        auto images = std::make_shared<ImageSystem>(
            ImageSystem::build(extensions.boundaries.lines, data, extensions, problem));
        // An empty system is dropped, so superposition.images stays null, just as for a project
        // without boundaries.
        if (!images->empty())
            state->images = std::move(images);
    }
    state->resolve();
    state->computable = true;
    DrawdownModel model;
    model.m_state = std::move(state);
    return model;
}

DrawdownModel DrawdownModel::build(const ProjectData& data, const ProjectExtensions& extensions, std::string& problem)
{
    DrawdownModel model = buildAsGiven(data, extensions, problem);
    // A boundary problem already reported is kept, and the input check runs only when there is
    // none.
    if (problem.empty())
        problem = projectInputProblem(data, extensions);
    // The object was created non-const and no other model shares it yet, so writing to it is well
    // defined here, but not after the return.
    auto& state = const_cast<State&>(*model.m_state);
    // A null solution also makes the model not computable, even when problem is empty.
    state.computable = problem.empty() && state.superposition.solution;
    return model;
}

double DrawdownModel::drawdown(float x, float y, float t) const
{
    const ModelPoint point{x, y};
    float value = 0;
    evaluate(std::span<const ModelPoint>(&point, 1), std::span<const float>(&t, 1), std::span<float>(&value, 1));
    return value;
}

void DrawdownModel::evaluate(std::span<const ModelPoint> points, std::span<const float> times, std::span<float> out) const
{
    evaluate(points, times, out, EvaluationOptions{});
}

void DrawdownModel::evaluate(std::span<const ModelPoint> points, std::span<const float> times, std::span<float> out,
                             const EvaluationOptions& options) const
{
    // Filling first means that each early return leaves zeros, as do any entries beyond the
    // results.
    std::fill(out.begin(), out.end(), 0.0f);
    if (!m_state)
        return;
    const State& s = *m_state;
    const std::size_t count = std::min(out.size(), points.size() * times.size());
    // Output that is too short gets no partial result: 4 points and 3 times need 12 values, so 11
    // stay all zero, while with 15 the last 3 stay zero.
    if (!s.computable || count < points.size() * times.size())
        return;
    std::vector<double> values(count);
    detail::EvaluationControl control;
    control.options = options;
    detail::superpose(s.superposition, points, s.termsAt(times), true, values, control);
    for (std::size_t m = 0; m < count; ++m)
        out[m] = toFloat(values[m]);
}

void DrawdownModel::unitResponses(std::span<const int> wells, std::span<const ModelPoint> points, float t,
                                  std::span<double> out) const
{
    std::fill(out.begin(), out.end(), 0.0);
    if (!m_state)
        return;
    const State& s = *m_state;
    if (!s.computable || out.size() < wells.size() * points.size())
        return;
    const ProjectData& d = *s.data;
    detail::TermGroups groups;
    for (const int k : wells) {
        if (k >= 0 && k < detail::existingWellCount(d))
            groups.terms.push_back(PumpingTerm{d.wellX[std::size_t(k)], d.wellY[std::size_t(k)], 1.0f, t, k});
        // Closed outside the check so that a bad index keeps its column: for wells {2, 99, 0} with
        // 99 out of range, the middle group is empty and well 0 remains column 2.
        groups.endGroup();
    }
    detail::EvaluationControl control;
    detail::superpose(s.superposition, points, groups, false, out.first(wells.size() * points.size()), control);
}

DrawdownModel DrawdownModel::withAquifer(const AquiferParameters& parameters) const
{
    if (!m_state)
        return *this;
    const State& from = *m_state;
    auto state = std::make_shared<State>(*from.data);
    state->data = from.data;
    state->extensions = from.extensions;
    // Keeps alive the images that the superposition copied on the next line points to.
    state->images = from.images;
    state->superposition = from.superposition;
    state->steady = from.steady;
    // The parameters replace the full set, and data still holds the project as built, so in a
    // chain of calls the last one alone counts.
    state->changed = parameters;
    detail::Aquifer& a = state->superposition.aquifer;
    a.transmissivity = parameters.transmissivity;
    a.storativity = parameters.storativity;
    a.aquitardK = parameters.aquitardK;
    a.aquitardThickness = parameters.aquitardThickness;
    a.horizontalK = parameters.horizontalK;
    a.verticalK = parameters.verticalK;
    a.specificYield = parameters.specificYield;
    a.thickness = parameters.aquiferThickness;
    a.aquitardSpecificStorage = parameters.aquitardSpecificStorage;
    state->superposition.leakage =
        detail::leakageFactor(parameters.aquitardThickness, parameters.transmissivity, parameters.aquitardK);
    // Storage in the confining layer is a solution of its own; from none to some it changes.
    const Solution*& solution = state->superposition.solution;
    if (a.aquitardSpecificStorage > 0 && solution && solution->withAquitardStorage) {
        solution = solution->withAquitardStorage;
        // The aquifer holds its own pointer to the solution, which must change along with the
        // superposition's; exactConstant is then taken from the final choice.
        a.solution = solution;
    }
    a.exactConstant = takesExactConstant(solution);
    const auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    // A model that was not computable stays so whatever the new parameters. inputProblem() is
    // reached only once transmissivity and storativity are finite and above 0.
    state->computable = from.computable && (!solution || (positive(a.transmissivity) && positive(a.storativity) &&
                                                          solution->inputProblem(a).empty()));
    DrawdownModel model;
    model.m_state = std::move(state);
    return model;
}

namespace {
const ProjectData& noProject()
{
    static const ProjectData none;
    return none;
}
}  // namespace

const ProjectData& DrawdownModel::data() const
{
    if (!m_state)
        return noProject();
    const State& s = *m_state;
    if (!s.changed)
        return *s.data;
    // The changed project is made on the first request, so copies never asked for it don't pay for
    // it. Concurrent callers wait for that one construction, and the reference stays valid while
    // some model holds this state.
    std::call_once(s.changedOnce, [&] {
        auto data = std::make_unique<ProjectData>(*s.data);
        s.changed->applyTo(*data);
        s.changedData = std::move(data);
    });
    return *s.changedData;
}

const ProjectExtensions& DrawdownModel::extensions() const
{
    static const ProjectExtensions none;
    return m_state ? *m_state->extensions : none;
}
bool DrawdownModel::computable() const { return m_state && m_state->computable; }
// Needs a built model, as does termsAt(): a default-constructed one has no state to read.
const detail::Superposition& DrawdownModel::superposition() const { return m_state->superposition; }
detail::TermGroups DrawdownModel::termsAt(std::span<const float> times) const
{
    return m_state->termsAt(times);
}

}  // namespace sorvan
