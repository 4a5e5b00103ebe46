#!/usr/bin/python3
"""Independent hand calculation of the verification cases.

Written from the Eurocode expressions (EN 1992-1-1) and the detailing rules, without using the
program: case 1 (the default corbel, step by step in the order of the report), the published
sheet of case 2 re-derived with the sheet's own strut-and-tie model, and the model differences of
case 3, and the two load cases of case 5.

    hand_calc.py                 prints every step
    hand_calc.py --check FILE    checks FILE (cases.json): every row that names a hand step
                                 ("hand") stores this calculation's value ("expected" where the
                                 row has one, else "reference") within half a unit of its last
                                 stored decimal, and every published value with a repeated
                                 published model ("sheet_hand") lies within "sheet_tol" of it
"""
import json
import math
import sys


def ru10(x):
    """Smallest multiple of 10 mm not below x."""
    return math.ceil(x / 10 - 1e-9) * 10


def bar_area(fi):
    return math.pi * fi * fi / 4


def mass_per_m(fi):
    return bar_area(fi) * 7850 / 1e6


def case1():
    """The default corbel. Returns {step: value} in the units of the report."""
    s = {}
    # Input
    FEd, HEd = 400.0, 60.0  # kN
    b, hcol, hc, hf, lc, ac, ap, bp, hb = 400.0, 400.0, 550.0, 300.0, 400.0, 250.0, 150.0, 300.0, 20.0
    fck, fyk, gc, gs, acc, cnom, dg = 30.0, 500.0, 1.5, 1.15, 1.0, 35.0, 16.0

    # 1. Materials (3.1.6, table 3.1, 6.5.4, 6.5.2)
    s["fck"] = fck
    s["fcd"] = fcd = acc * fck / gc
    s["fctm"] = fctm = 0.30 * fck ** (2 / 3)
    s["fctk005"] = fctk = 0.7 * fctm
    s["fctd"] = fctd = fctk / gc
    s["fyd"] = fyd = fyk / gs
    s["nuPrime"] = nup = 1 - fck / 250
    s["sigmaRdMaxCCC"] = sCCC = 1.0 * nup * fcd
    s["sigmaRdMaxCCT"] = sCCT = 0.85 * nup * fcd
    s["sigmaRdMaxStrut"] = sStrut = 0.6 * nup * fcd

    # 2. Geometry and load. Final bars: 6 fi12 (checked below), no vertical links since
    # ac = 250 <= 0.5 hc = 275 (J.3(3)).
    fi1, fiV = 12.0, 0.0
    s["d"] = d = hc - cnom - fiV - fi1 / 2
    s["HEdCalc"] = H = max(HEd, 0.2 * FEd)
    s["aH"] = aH = (hc - d) + hb

    # 3. Strut-and-tie model. Moment equilibrium about the tie: Fc*z = FEd*ac + HEd*aH with
    # Fc = b*y*sigmaRd,CCC and z = d - y/2 gives y^2/2 - d*y + M/(b*sigma) = 0.
    F, Hn = FEd * 1e3, H * 1e3
    M = F * ac + Hn * aH
    s["y"] = y = d - math.sqrt(d * d - 2 * M / (b * sCCC))
    s["z0"] = z0 = d - y / 2
    assert z0 < 2.5 * ac  # tan(theta) <= 2.5 not governing
    s["tanTheta"] = tan_t = z0 / ac
    s["thetaDeg"] = math.degrees(math.atan(tan_t))
    theta = math.atan(tan_t)
    Ftd = (F * ac + Hn * (aH + z0)) / z0
    s["Ftd"] = Ftd / 1e3
    s["Fcd"] = (Fcd := F / math.sin(theta)) / 1e3
    s["Fc"] = (Ftd - Hn) / 1e3

    # 4. Nodes, strut, VRd,max
    s["sigmaEdPlate"] = F / (ap * bp)
    s["w1"] = w1 = ap * math.sin(theta) + 2 * (hc - d) * math.cos(theta)
    s["sigmaEdStrut"] = Fcd / (w1 * bp)
    s["nu"] = nu = 0.6 * (1 - fck / 250)
    s["VRdMax"] = 0.5 * b * d * nu * fcd / 1e3

    # 5. Main tie
    s["AsFtd"] = AsFtd = Ftd / fyd
    s["AsMin"] = AsMin = max(0.26 * fctm / fyk, 0.0013) * b * d
    s["AsPotr"] = AsPotr = max(AsFtd, AsMin)
    n12 = math.ceil(AsPotr / bar_area(12) - 1e-9)
    s["count1"] = n12
    s["AsProv"] = AsProv = n12 * bar_area(12)
    s["s1"] = s1 = (b - 2 * cnom - 12) / (n12 - 1)
    assert s1 - 12 >= max(12, 20, dg + 5)
    # the other diameters give more than 3 % more area: fi14 5 bars 769.7, fi16 4 bars 804.2
    assert 5 * bar_area(14) > 1.03 * AsProv and 4 * bar_area(16) > 1.03 * AsProv

    # 6. Shear (6.2.2)
    s["k"] = k = min(1 + math.sqrt(200 / d), 2.0)
    s["rhoL"] = rho = min(AsProv / (b * d), 0.02)
    s["sigmaCp"] = scp = -Hn / (b * hc)
    s["vmin"] = vmin = 0.035 * k ** 1.5 * math.sqrt(fck)
    v = max(0.18 / gc * k * (100 * rho * fck) ** (1 / 3) + 0.15 * scp, vmin + 0.15 * scp)
    s["VRdc"] = v * b * d / 1e3

    # 7. Horizontal links (J.3(3)): k1 = 0.25 of the main steel in the upper 2d/3, <= 150 mm apart
    s["AsLnkH"] = AsLnkH = 0.25 * AsProv
    zl = 2 * d / 3
    nmin = max(math.ceil(zl / 150 - 1e-9), 2)
    n8 = max(math.ceil(AsLnkH / (2 * bar_area(8)) - 1e-9), nmin)
    assert zl / n8 - 8 >= max(dg + 5, 20)
    s["count2"] = n8
    s["AsLnkHProv"] = n8 * 2 * bar_area(8)
    s["s2"] = math.floor(zl / n8 / 5) * 5

    # 8. Anchorage in the column (8.4)
    s["eta1"] = eta1 = 0.7  # hc > 250: poor bond for the top bars
    s["fbd"] = fbd = 2.25 * eta1 * 1.0 * fctd
    s["sigmaSd"] = ssd = fyd * min(AsPotr / AsProv, 1)
    s["lbRqd"] = lbrqd = 12 / 4 * ssd / fbd
    s["lbMin"] = lbmin = max(0.3 * lbrqd, 10 * 12, 100)
    s["lbd"] = lbd = max(0.7 * lbrqd, lbmin)
    s["L2"] = L2 = ru10(hc + lbd)
    s["lTopInCol"] = hcol - cnom - 20 - 12 / 2
    lb_low = 12 / 4 * ssd / (2.25 * fctd)
    s["lbdLow"] = max(lb_low, 0.3 * lb_low, 10 * 12, 100)

    # 9. Detailing (the program's detailing rules, cover to the axes of the bars)
    cosA = lc / math.hypot(lc, hc - hf)
    rise = lambda x: 0 if x <= 0 else (hc - hf if x >= lc else x * (hc - hf) / lc)
    cA = cnom + fi1 / 2
    lowz = lambda x: rise(x) + cA / cosA
    xColLeg = fi1 / 2 - (hcol - cnom - 20)
    # Every bent dimension is cut to whole 10 mm so that the bar bent to it keeps its cover:
    # the top and the front drop down; the lower leg, parallel to the soffit, then lies dz above
    # its cover, and its one straight is the anchorage rounded up where the room allows.
    rd10 = lambda x: math.floor(x / 10 + 1e-9) * 10
    xFree = xColLeg + rd10(lc - cnom - fi1 / 2 - xColLeg)
    drop = rd10(d - lowz(xFree))
    dz = d - drop - lowz(xFree)
    lowz1 = lambda x: lowz(x) + dz
    zEnd, zFace = lowz1(xFree), lowz1(0)
    Lc = math.hypot(xFree, zFace - zEnd)
    ux = -xFree / Lc
    La = (xColLeg + fi1 + 20) / ux
    straight = ru10(Lc + s["lbdLow"])
    if straight - Lc > La:
        straight = rd10(Lc + La)
    s["lLowBuilt"] = straight - Lc
    seg1 = [L2, xFree - xColLeg, drop, straight]
    s["Length1"] = sum(seg1)
    fi3, fi2 = 12.0, 8.0
    X3 = xFree - fi1 / 2 - fi3 / 2
    pairs = math.floor((X3 - 50) / 100 + 1e-9) + 1
    zTop3 = d - fi1 / 2 - fi3 / 2
    g3 = zTop3 - (lowz1(X3 - fi3) + (fi1 / 2 + fi3 / 2) / cosA)
    lv3 = math.floor((g3 - 10) / 10) * 10
    w3 = rd10(b - 2 * cnom - fi3)
    s["Count3"] = 2 * pairs
    s["Length3"] = 2 * lv3 + w3
    smin = max(dg + 5, 20)
    zTop2 = d - fi1 / 2 - smin - fi2 / 2
    zBot2 = zTop2 - (n8 - 1) * s["s2"]
    xF = X3 - fi3 / 2 - fi2 / 2
    xStar = (zBot2 - fi2 / 2 - (fi1 / 2 + fi3) / cosA - zFace) * xFree / (zEnd - zFace)
    xF = max(min(xF, xStar), 50)
    x2Back = xColLeg + fi1 / 2 + fi2 / 2
    w2 = rd10(w3 - fi3 - fi2)  # inside the legs of the U-bars, centred
    hook2 = ru10(max(10 * fi2, 70))
    s["Length2"] = 2 * (rd10(xF - x2Back) + w2) + 2 * hook2

    # 9a. The tie through the node under the plate (6.5.4, J.3(2)): the effective width is bp and
    # a 45 degree spread in plan each side from the plate's far edge to the front leg.
    s["b1"] = b1 = (n12 - 1) * s1
    ys = [cnom + fi1 / 2 + i * s1 for i in range(n12)]
    s["AsInPlate"] = sum(bar_area(12) for y in ys if (b - bp) / 2 <= y <= (b + bp) / 2)
    s["beff"] = beff = min(bp + 2 * max(xFree - (ac + ap / 2), 0), b)
    s["AsEff"] = AsEff = sum(bar_area(12) for y in ys if abs(y - b / 2) <= beff / 2)
    # Transverse tension from a plan strut-and-tie model: half of Ftd from bp/4 off the centre
    # line to the mean distance of the bars, over the length from the load axis to the front leg;
    # the top legs of the U-bars between the node and the front leg carry it.
    yb = sum(abs(y - b / 2) for y in ys) / n12
    lfront = xFree - ac
    s["Ttrans"] = Ttrans = Ftd / 2 * max(yb - bp / 4, 0) / lfront / 1e3
    u_top = [X3 - i * 100 for i in range(pairs)]
    s["AsTrans"] = AsTrans = sum(bar_area(fi3) for x in u_top if ac <= x <= xFree)
    s["UtilTrans"] = Ttrans * 1e3 / (AsTrans * fyd)

    # 9b. The front bend as an anchorage (8.3): table 8.1N (4 fi up to 16 mm) and (8.1) with the
    # force of one bar at the start of the bend; the anchorage starts at the node's inner face
    # (6.5.4(7)) and the straight bar up to the bend sheds force at fbd. Solved by the closed
    # form of phi_m = k (Fbar - pi fi fbd (L0 - phi_m / 2)), L0 = xFree - fi/2 - (ac - ap/2).
    s["MandrelMin1"] = mmin = 4 * fi1
    ab = min(s1 / 2, cnom + fi1 / 2)
    s["abBend"] = ab
    kk = (1 / ab + 1 / (2 * fi1)) / fcd
    fbar = Ftd / n12
    shed = math.pi * fi1 * fbd
    L0 = xFree - fi1 / 2 - (ac - ap / 2)
    phi = kk * (fbar - shed * L0) / (1 - kk * shed / 2)
    assert L0 - phi / 2 > 0 and fbar - shed * (L0 - phi / 2) > 0
    s["MandrelConc1"] = phi
    s["MandrelD1"] = mand = ru10(max(mmin, phi))
    lbond = xFree - (mand + fi1) / 2 - (ac - ap / 2)
    s["Fbt"] = (fbar - shed * lbond) / 1e3
    s["xBendStart"] = xBend = xFree - (mand + fi1) / 2
    s["bendRoom"] = room = xFree - (ac + ap / 2)
    uz = (zFace - zEnd) / Lc
    beta = math.acos(-uz)
    s["bendDrop"] = drop = (mand + fi1) / 2 + (mmin + fi1) / 2 * math.tan(beta / 2)
    s["dropAvail"] = davail = d - zEnd
    # 9c. No stub in the column (8.4.4: 10 fi, 100 mm) and the cover against the bars
    # (4.4.1.2(3): cmin,b = fi, delta cdev = 10 mm).
    s["lLowMin"] = lmin = max(10 * fi1, 100)
    s["cNomMin"] = cmin = max(fi1 + 10, fi3 + 10, fi2 + 10 - fi3)

    # 10. Quantities
    m1 = mass_per_m(12) * n12 * s["Length1"] / 1000
    m2 = mass_per_m(8) * n8 * s["Length2"] / 1000
    m3 = mass_per_m(12) * s["Count3"] * s["Length3"] / 1000
    s["SteelMass"] = mass = m1 + m2 + m3
    s["ConcreteVolume"] = vol = (hc + hf) / 2 * lc * b / 1e9
    s["FormworkArea"] = (2 * lc * (hc + hf) / 2 + hf * b + b * math.hypot(lc, hc - hf)) / 1e6
    s["SteelPerM3"] = mass / vol
    s["MaxUtil"] = max(AsPotr / AsProv, s["sigmaEdStrut"] / sStrut, s["sigmaEdPlate"] / sCCT,
                       FEd * 1e3 / (s["VRdMax"] * 1e3), s["UtilTrans"], AsLnkH / s["AsLnkHProv"], ac / z0,
                       AsPotr / AsEff, (mand + fi1) / 2 / room, drop / davail, lmin / s["lLowBuilt"], cmin / cnom)
    s["UtilBendPastPlate"] = (mand + fi1) / 2 / room
    return s


def sheet_model(d, FEd=656.0, HEd=136.8, b=600.0, ac=385.0, hc=750.0, hb=10.0):
    """Case 2, the published sheet's own strut-and-tie model: the column node lies X1/2 inside
    the column face, X1 = FEd/(b*sigmaRd,1); Fc*z = FEd*(ac + X1/2) + HEd*aH with z = d - y/2,
    y = Fc/(b*sigmaRd,1); tie = Fc + HEd; strut = sqrt(FEd^2 + Fc^2)."""
    fcd = 0.85 * 25 / 1.5
    s1 = (1 - 25 / 250) * fcd
    X1 = FEd * 1e3 / (b * s1)
    a1 = ac + X1 / 2
    aH = hc - d + hb
    M = FEd * 1e3 * a1 + HEd * 1e3 * aH
    y = d - math.sqrt(d * d - 2 * M / (b * s1))
    z = d - y / 2
    Fc = M / z / 1e3
    return {"X1": X1, "a1": a1, "z": z, "thetaDeg": math.degrees(math.atan(z / a1)), "Fc": Fc,
            "Ftd": Fc + HEd, "strut": math.hypot(FEd, Fc), "As": (Fc + HEd) * 1e3 / (500 / 1.15)}


def our_model(d, FEd, HEd, b, ac, hc, hb, sCCC, fyd):
    """Tramvel's model written independently: the column node at the face, tan(theta) = z0/ac."""
    aH = hc - d + hb
    M = FEd * 1e3 * ac + HEd * 1e3 * aH
    y = d - math.sqrt(d * d - 2 * M / (b * sCCC))
    z = min(d - y / 2, 2.5 * ac)
    Ftd = (FEd * 1e3 * ac + HEd * 1e3 * (z + aH)) / z / 1e3
    th = math.atan(z / ac)
    return {"z": z, "thetaDeg": math.degrees(th), "Ftd": Ftd, "Fc": Ftd - HEd,
            "strut": FEd / math.sin(th), "As": Ftd * 1e3 / fyd}


def case2():
    fcd = 0.85 * 25 / 1.5
    sCCC = 0.9 * fcd
    fyd = 500 / 1.15
    s = {"sheet_" + k: v for k, v in sheet_model(702.5).items()}
    s.update({"ours7025_" + k: v for k, v in our_model(702.5, 656, 136.8, 600, 385, 750, 10, sCCC, fyd).items()})
    # as published, Tramvel chooses 4 fi20 and links fi10: d = 750 - 35 - 10 - 10 = 695
    s.update({"ours695_" + k: v for k, v in our_model(695, 656, 136.8, 600, 385, 750, 10, sCCC, fyd).items()})
    s.update({"sheet695_" + k: v for k, v in sheet_model(695).items()})
    # Tramvel's own choice for this input: As,req about 1213 mm2, all of it within the node's
    # effective width (here the whole width, 600 mm); among the layouts that suit the cover
    # (fi + 10 <= 35) fi12 11 bars 1244.1, fi14 8 bars 1231.5 (within 3 %, fewer bars), fi16 7
    # bars 1407.4, fi20 4 bars 1256.6 (within 3 %, fewer) -> 4 fi20 (fi28 no longer suits the
    # cover). Vertical links: ac = 385 > 0.5 hc = 375 and FEd > VRd,c -> fi10; d = 750 - 35 - 10 - 10.
    th = math.radians(s["ours695_thetaDeg"])
    s["ours695_s1"] = (600 - 2 * (35 + 10) - 20) / 3
    s["ours695_w1"] = w1 = 250 * math.sin(th) + 2 * (750 - 695) * math.cos(th)
    s["ours695_sigmaEdStrut"] = s["ours695_strut"] * 1e3 / (w1 * 350)
    s["sigmaRdMaxStrut"] = 0.6 * 0.9 * fcd
    s["fcd"], s["nuPrime"], s["sigmaRdMaxCCC"], s["sigmaRdMaxCCT"] = fcd, 0.9, sCCC, 0.85 * sCCC
    s["sigmaEdPlate"] = 656e3 / (250 * 350)
    s["AsFor564.6"] = 564.6e3 / fyd
    return s


def case3():
    fcd = 25 / 1.5
    s = {"fcd": fcd, "fctd": 0.7 * 0.30 * 25 ** (2 / 3) / 1.5, "fyd": 500 / 1.15,
         "HEdCalc": 0.2 * (1.35 * 100 + 1.5 * 30), "FEd": 1.35 * 100 + 1.5 * 30}
    # ours: z0 capped at 2.5 ac = 375 mm (tan(theta) = 2.5)
    s["z0"] = 2.5 * 150
    s["thetaDeg"] = math.degrees(math.atan(2.5))
    # 5 fi12, all within the effective width of the narrow plate (As,min governs):
    # d = 600 - 35 - 6, aH = 600 - d + 20
    d = 600 - 35 - 12 / 2
    aH = 600 - d + 20
    s["Ftd"] = (s["FEd"] * 150 + s["HEdCalc"] * (s["z0"] + aH)) / s["z0"]
    s["AsMin"] = max(0.26 * 0.30 * 25 ** (2 / 3) / 500, 0.0013) * 400 * d
    s["s1"] = (400 - 2 * 35 - 12) / 4
    return s


def case5():
    """Two load cases of the default corbel: A (FEd 400, HEd 60) and B (FEd 300, HEd 150).

    Each case is designed on its own; the main bars are chosen for the largest tie area of the
    cases, the links for the largest requirement; then every case is checked with that layout.
    """
    fck, fyk, b, hc, ac, hb, cnom = 30.0, 500.0, 400.0, 550.0, 250.0, 20.0, 35.0
    fcd = fck / 1.5
    sCCC = (1 - fck / 250) * fcd
    fyd = fyk / 1.15
    fctm = 0.30 * fck ** (2 / 3)
    s = {}
    # The layout's bars are 5 fi14 (below), no vertical links (ac = 250 <= 0.5 hc = 275).
    s["d"] = d = hc - cnom - 14 / 2
    As_min = max(0.26 * fctm / fyk, 0.0013) * b * d
    for name, FEd, HEd in (("A", 400.0, 60.0), ("B", 300.0, 150.0)):
        H = max(HEd, 0.2 * FEd)  # HMin
        m = our_model(d, FEd, H, b, ac, hc, hb, sCCC, fyd)
        s[name + "_HEdCalc"] = H
        s[name + "_Ftd"] = m["Ftd"]
        s[name + "_AsPotr"] = max(m["As"], As_min)
    # B's tie governs: As,req = 736.0 mm2. Least area: fi12 7 bars 791.7, fi14 5 bars 769.7,
    # fi16 4 bars 804.2 (4.5 % above fi14, so not taken for fewer bars) -> 5 fi14, which is the
    # diameter d was taken with.
    s["governing"] = 2 if s["B_AsPotr"] > s["A_AsPotr"] else 1
    s["AsProv"] = AsProv = 5 * bar_area(14)
    assert 7 * bar_area(12) > AsProv and 4 * bar_area(16) > 1.03 * AsProv
    s["AsLnkH"] = 0.25 * AsProv
    # The tie governs the utilisation of each case (every other check stays below it).
    s["A_util"] = s["A_AsPotr"] / AsProv
    s["B_util"] = s["B_AsPotr"] / AsProv
    s["MaxUtil"] = max(s["A_util"], s["B_util"])
    return s


def all_steps():
    steps = {}
    steps.update({"c1." + k: v for k, v in case1().items()})
    steps.update({"c2." + k: v for k, v in case2().items()})
    steps.update({"c3." + k: v for k, v in case3().items()})
    steps.update({"c5." + k: v for k, v in case5().items()})
    return steps


def check(path):
    steps = all_steps()
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    bad = 0
    n = 0
    for case in data["cases"]:
        for row in case["rows"]:
            key = row.get("hand")
            if not key:
                continue
            n += 1
            if key not in steps:
                print(f"{case['id']}: {row['quantity']}: no hand step {key}")
                bad += 1
                continue
            # A model row carries the value Tramvel's own model must give ("expected"); the
            # published value beside it is checked against the published model below.
            ref = row.get("expected", row["reference"])
            decimals = row.get("expected_decimals", row["decimals"])
            half = 0.5 * 10 ** -decimals + 1e-9 * abs(ref)
            if abs(steps[key] - ref) > half:
                print(f"{case['id']}: {row['quantity']}: stored {ref}, hand calculation {steps[key]:.6f}")
                bad += 1
            sheet = row.get("sheet_hand")
            if sheet:
                n += 1
                if abs(steps[sheet] - row["reference"]) > row["sheet_tol"]:
                    print(f"{case['id']}: {row['quantity']}: published {row['reference']}, "
                          f"published model repeated {steps[sheet]:.6f}")
                    bad += 1
    print(f"{n} reference values checked against the hand calculation, {bad} differ")
    return 1 if bad or n == 0 else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    for key, value in all_steps().items():
        print(f"{key:28s} {value:.6f}")
